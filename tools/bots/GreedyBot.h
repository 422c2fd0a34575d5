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
    // The index in the drags of the move worth most, or kNone to wait.
    std::size_t Choose(const BotBoard& board, const std::vector<DragMove>& drags, bool rowDue);

    engine::Random random_;
    DragCache drags_;
    // The weights of each drag's board, weighed once while the drags stay the same (a bot
    // waiting for the next row plans on the same board again and again); a max height of -1
    // is not weighed yet.
    std::vector<BotBoard::Weights> weights_;
    std::uint64_t weighed_ = 0;
    // The choice made on those drags with the row not due and due (kUnchosen before): asked
    // again the same, the answer is the same.
    std::array<std::size_t, 2> choices_{kUnchosen, kUnchosen};
};

}  // namespace tilerise::bots
