#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tilerise::soak {

struct SoakArgs {
    int games = 10000;
    std::uint32_t seed = 1;
    int jobs = 1;
    // A game still going after this many game seconds is stopped there and counts as played.
    double seconds = 900.0;
    // Where the replay of a broken game is written.
    std::string faultsDir = "soak-faults";
    bool quiet = false;
    bool help = false;
};

// What --help prints: every option and its default.
std::string SoakUsage();

std::optional<SoakArgs> ParseSoakArgs(const std::vector<std::string>& args, std::string& error);

// Plays a mix of every mode and bot (game i: mode i mod 5, then the next bot every five
// games, seed + i) with the frame checks on. At the first broken check or crash it stops and
// prints the seed, the fault and the command that replays the game from its written script;
// returns 1 then, 0 when every game kept every promise, 2 for bad arguments.
int RunSoak(const SoakArgs& args, std::ostream& out, std::ostream& err);

}  // namespace tilerise::soak
