#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/GameBoardLevel.h"
#include "presentation/Language.h"
#include "presentation/ThemeType.h"

namespace tilerise {

// What `tilerise` was asked to do.
struct CommandLine {
    std::string dataDir;     // empty: the platform's per-app folder
    std::string contentDir;  // empty: the data folder the game was built with
    std::optional<GameBoardLevel> mode;
    std::string stateFile;
    // A colour theme to switch to once the game is up (screenshots of each theme).
    std::optional<ThemeType> theme;
    // A language to play in instead of the device's, by its name (Thai, Chinese_Traditional).
    std::optional<Language> language;
    std::uint32_t seed = 0;
    bool seedGiven = false;
    int width = 540;
    int height = 960;
    // A pretend notch: window points the screen keeps at its top and bottom edges.
    int notchTop = 0;
    int notchBottom = 0;
    // A JSON Lines input script played into the game (the scenario runner's format).
    std::string inputFile;
    std::string screenshot;
    double after = 0.0;
    bool dev = false;
    bool software = false;
    bool help = false;

    // False with `error` set for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* Usage();
};

}  // namespace tilerise
