#pragma once

#include <cstdint>

namespace tilerise {

// Stored as its integer in the save file, so the numbers are fixed.
enum class GameBoardLevel : std::int32_t {
    Easy = 0,
    Normal = 1,
    Hard = 2,
    Challenge = 3,
    PureChallenge = 4,
};

inline constexpr int GameBoardLevelCount = 5;

// The mode's name as the scenario runner and logs write it ("Easy" … "PureChallenge").
const char* GameBoardLevelName(GameBoardLevel level);
// Parses a mode name; false when the text names no mode.
bool ParseGameBoardLevel(const char* text, GameBoardLevel& out);

}  // namespace tilerise
