#pragma once

#include <array>
#include <vector>

#include "Bot.h"
#include "BotMoves.h"
#include "engine/Random.h"

namespace tilerise::bots {

// The merge that scores most now. With the row due and the top row full it takes the move
// that empties the top row first; with no merge to make it lines up a pair where moving costs
// nothing, and otherwise waits for the next row.
class GreedyBot final : public Bot {
  public:
    explicit GreedyBot(std::uint32_t seed) : random_(seed) {}
    const char* Name() const override { return "greedy"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    double ThinkTime() override { return random_.Range(0.3f, 0.6f); }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kUnchosen = static_cast<std::size_t>(-2);
    // The drags of a board and what the bot made of them while they stay the same (a bot
    // waiting for the next row plans on the same board again and again): each drag's board
    // weighed once (a max height of -1 is not weighed yet), and the choice with the row not
    // due and due (kUnchosen before).
    struct Drags {
        DragCache cache;
        std::vector<BotBoard::Weights> weights;
        std::uint64_t weighed = 0;
        std::array<std::size_t, 2> choices{kUnchosen, kUnchosen};
        const std::vector<DragMove>& For(const BotBoard& board, Drops drops);
    };
    // The plan of the drag worth most of those, or none to wait.
    static std::optional<BotPlan> Answer(const BotBoard& board, Drags& drags, bool rowDue);
    // The index in the drags of the move worth most, or kNone to wait.
    static std::size_t Choose(const BotBoard& board, Drags& drags, bool rowDue);

    engine::Random random_;
    // The drags that merge, and every drag.
    Drags merging_;
    Drags all_;
};

}  // namespace tilerise::bots
