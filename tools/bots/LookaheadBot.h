#pragma once

#include <vector>

#include "Bot.h"
#include "BotMoves.h"
#include "engine/Random.h"

namespace tilerise::bots {

// Looks two moves ahead and past the next row: each move is weighed by its points, the best
// move it leaves, and how the board will stand once the next row has pushed everything up. It
// keeps columns low, keeps pairs to merge, and when the top row is near with no move that
// clears it, reaches for a booster: the bomb on the highest row, the wild card onto a tile
// that then merges, the swap card, or the stop-timer.
class LookaheadBot final : public Bot {
  public:
    explicit LookaheadBot(std::uint32_t seed) : random_(seed) {}
    const char* Name() const override { return "lookahead"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    double ThinkTime() override { return random_.Range(0.3f, 0.6f); }

  private:
    // How well the board stands, the next row counted in when it comes before the next move.
    double Standing(const BotBoard& board, bool rowFirst) const;
    std::optional<BotPlan> Booster(const BotView& view) const;

    engine::Random random_;
    std::vector<DragMove> first_;
    std::vector<DragMove> second_;
};

}  // namespace tilerise::bots
