#pragma once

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
    engine::Random random_;
    DragCache drags_;
    // The weights of each drag's board, weighed once while the drags stay the same (a bot
    // waiting for the next row plans on the same board again and again); a max height of -1
    // is not weighed yet.
    std::vector<BotBoard::Weights> weights_;
    std::uint64_t weighed_ = 0;
};

}  // namespace tilerise::bots
