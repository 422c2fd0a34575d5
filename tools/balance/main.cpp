/*
 * Hands the command line to the parser and then to RunBalance, whose result becomes the exit code;
 * bad arguments end with 2 and a request for help with 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "BalanceArgs.h"
#include "BalanceRun.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto parsed = tilerise::balance::ParseBalanceArgs(args, error);
    if (!parsed) {
        std::cerr << "tilerise-balance: " << error << " (--help lists the options)\n";
        return 2;
    }
    if (parsed->help) {
        std::cout << tilerise::balance::BalanceUsage();
        return 0;
    }
    return tilerise::balance::RunBalance(*parsed, std::cout, std::cerr);
}
