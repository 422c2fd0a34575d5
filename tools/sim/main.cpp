#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "SimArgs.h"
#include "SimRun.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto parsed = tilerise::sim::ParseSimArgs(args, error);
    if (!parsed) {
        std::cerr << "tilerise-sim: " << error << " (--help lists the options)\n";
        return 2;
    }
    if (parsed->help) {
        std::cout << tilerise::sim::SimUsage();
        return 0;
    }
    // The run's files are written and closed when it returns; what it holds is left to the
    // system.
    tilerise::sim::SimHooks hooks;
    hooks.processEnds = true;
    const int status = tilerise::sim::RunSim(*parsed, std::cout, std::cerr, &hooks);
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}
