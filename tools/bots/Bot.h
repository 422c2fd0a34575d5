#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BotBoard.h"
#include "board/GameBoardLevel.h"
#include "boosters/UpgradeType.h"
#include "engine/Vec2.h"

namespace tilerise::bots {

// What a bot sees of the game when it is its turn: the settled board, the row timer, the
// mode's rules and the booster bar.
struct BotView {
    BotBoard board;
    GameBoardLevel mode = GameBoardLevel::Easy;
    double time = 0.0;
    // Seconds until the next row rises, and between two rows in this mode.
    float timeUntilNewRow = 0.0f;
    float rowDelta = 1.0f;
    // A drag that merges nothing drops a penalty tile in this mode.
    bool penaltyTiles = false;
    bool boostersEnabled = false;
    // Stock per `UpgradeType`: PauseTime, WildCard, DeleteRow, ChangeCard.
    std::array<int, 4> stock{};
    bool timerFrozen = false;
    // The bomb is cooling down after its uses.
    bool bombCooling = false;
};

// One thing a bot does with its finger.
struct BotPlan {
    enum class Kind {
        // Press the tile at `from`, follow `path` (grid coordinates) and let go at its end.
        Drag,
        // Tap the stop-timer's button.
        StopTimer,
        // Drag the wild card or the bomb from its button onto the tile at `target`.
        WildCard,
        Bomb,
        // Choose the tiles at `target` and `second` with the swap card.
        Swap,
    };
    Kind kind = Kind::Drag;
    engine::Vec2i from;
    std::vector<engine::Vec2> path;
    engine::Vec2i target;
    engine::Vec2i second;
};

// A player made of code. Between its moves it waits as a person would: it is asked for a plan
// only once the board has come to rest and its thinking time is over.
class Bot {
  public:
    virtual ~Bot() = default;
    virtual const char* Name() const = 0;
    // The next move, or none to wait for the board to change (a row, a fall).
    virtual std::optional<BotPlan> Plan(const BotView& view) = 0;
    // Seconds from a settled board to the press of the next move.
    virtual double ThinkTime() = 0;
    // Finger speed in tiles per second.
    virtual double FingerSpeed() const { return 12.0; }
};

// "random", "greedy" or "lookahead"; null for another name. `seed` fixes the bot's own choices.
std::unique_ptr<Bot> MakeBot(const std::string& name, std::uint32_t seed);
// Every bot's name, in the order the reports list them.
const std::vector<std::string>& BotNames();

}  // namespace tilerise::bots
