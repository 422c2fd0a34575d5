#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "progress/LevelsControl.h"

namespace tilerise {

// The rungs of the level ladder as data/levels.json holds them:
//   {"rungs": [{"description": "...", "requiredScore": 100, "reward": "WildCard1x"}, ...]}
struct LevelsData {
    static constexpr int MaxRequiredScore = 100000000;

    // Nullopt with `error` naming the file and the field; the ladder needs at least one rung.
    static std::optional<std::vector<LevelsControl::LevelRequirement>> Load(
        const std::filesystem::path& file, std::string& error);
    // The short form of a tools' command line: "100,250" or "100:CurrentScoreDouble,250"; a
    // rung without a reward gives a wild card. Nullopt with `error` saying what is wrong.
    static std::optional<std::vector<LevelsControl::LevelRequirement>> ParseList(
        const std::string& text, std::string& error);
};

}  // namespace tilerise
