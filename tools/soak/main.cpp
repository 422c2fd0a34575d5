/*
 * Turns the command line into a soak run and an exit status: 2 for arguments that do not parse, 0
 * after the help text, otherwise RunSoak's result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "SoakRun.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto parsed = tilerise::soak::ParseSoakArgs(args, error);
    if (!parsed) {
        std::cerr << "tilerise-soak: " << error << " (--help lists the options)\n";
        return 2;
    }
    if (parsed->help) {
        std::cout << tilerise::soak::SoakUsage();
        return 0;
    }
    return tilerise::soak::RunSoak(*parsed, std::cout, std::cerr);
}
