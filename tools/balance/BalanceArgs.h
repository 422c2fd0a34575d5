#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/GameBoardLevel.h"

namespace tilerise::balance {

struct BalanceArgs {
    // Every mode and every bot unless named (each --mode and --bot adds one).
    std::vector<GameBoardLevel> modes;
    std::vector<std::string> bots;
    // Games per mode and bot.
    int games = 100;
    std::uint32_t seed = 1;
    int jobs = 1;
    // A game still going after this many game seconds is stopped there.
    double seconds = 3.0 * 3600.0;
    std::vector<std::pair<std::string, std::string>> sets;
    // The report's files: NAME.json and NAME.html.
    std::string out = "balance";
    bool quiet = false;
    bool help = false;
};

// What --help prints: every option and its default.
std::string BalanceUsage();

// Parses the command line (without the program name); nullopt with `error` set when an
// argument is unknown, lacks its value or has a bad one.
std::optional<BalanceArgs> ParseBalanceArgs(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace tilerise::balance
