#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/GameBoardLevel.h"
#include "engine/WallClock.h"

namespace tilerise::sim {

struct SimArgs {
    std::string dataDir;  // empty: a fresh temporary folder
    std::uint32_t seed = 1;
    double dt = 1.0 / 60.0;
    GameBoardLevel mode = GameBoardLevel::Easy;
    std::string stateFile;
    std::string inputFile;
    double seconds = 10.0;
    std::vector<std::pair<std::string, std::string>> sets;
    std::string dumpFile;
    std::string traceFile;
    // Begin at the consent page, as a player does, instead of inside a game.
    bool fromStart = false;
    // The local date and time at start (--now 2026-12-23T20:00:00) and the zone's offset
    // (--utc-offset +08:00); the wall clock then moves with the game clock.
    engine::WallClock::LocalTime now = engine::ManualWallClock::DefaultStart();
    std::chrono::seconds utcOffset{0};
    // A bot plays the game instead of a script (--bot random|greedy|lookahead) and the run
    // stops when the game is over; without --seconds it may play for up to three hours.
    std::string bot;
    bool secondsGiven = false;
    // Where the inputs the run played are written as a script (--record FILE).
    std::string recordFile;
    // Each booster's stock at the start, written to the save record (--stock N); -1 keeps it.
    int stock = -1;
    // Every report the game builds, as JSON Lines.
    std::string reportsFile;
    // Play against a stand-in of the host app's ads (SimAdsHost) instead of the desktop's.
    bool adsHost = false;
    // Run every frame in full (--every-frame) instead of passing over the frames in which
    // nothing can change but the clocks; both give the same game.
    bool everyFrame = false;
    bool help = false;
};

// The options, the input script's events and what the dump holds.
std::string SimUsage();

// Parses the command line (without the program name); nullopt with `error` set when an
// argument is unknown, lacks its value or has a bad one.
std::optional<SimArgs> ParseSimArgs(const std::vector<std::string>& args, std::string& error);

}  // namespace tilerise::sim
