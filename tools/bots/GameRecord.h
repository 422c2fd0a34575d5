#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tilerise::bots {

// What one bot game came to: the figures the balance report gathers.
struct GameRecord {
    std::string bot;
    std::string mode;
    std::uint32_t seed = 0;
    // "gameOver" (the continue offer declined), "timeLimit", "stuck" (paused behind a screen
    // the bot cannot leave) or "quit".
    std::string end = "timeLimit";
    // Game seconds from the start to the full top row that ended it (to the stop otherwise).
    double seconds = 0.0;
    std::uint64_t frames = 0;
    int score = 0;
    int bestTile = 0;
    int sixteens = 0;
    int merges = 0;
    int moves = 0;
    int penalties = 0;
    int rows = 0;
    // Per `UpgradeType`: PauseTime, WildCard, DeleteRow, ChangeCard.
    std::array<int, 4> boostersUsed{};
    int levelIndex = 0;
    int rewardPoints = 0;
    // The columns of the top row holding a tile when the game ended, and how many rows had
    // risen by then.
    std::vector<int> endColumns;
    int endRows = 0;
    // Error lines the game logged: how many, the first, and (in the process that played it,
    // not written out) each in order.
    int errors = 0;
    std::string firstError;
    std::vector<std::string> errorLines;

    int BoostersUsed() const {
        return boostersUsed[0] + boostersUsed[1] + boostersUsed[2] + boostersUsed[3];
    }
};

nlohmann::ordered_json ToJson(const GameRecord& record);
GameRecord GameRecordFromJson(const nlohmann::json& json);

}  // namespace tilerise::bots
