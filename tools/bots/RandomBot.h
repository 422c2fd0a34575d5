#pragma once

#include <vector>

#include "Bot.h"
#include "BotMoves.h"
#include "engine/Random.h"

namespace tilerise::bots {

// Any legal drag, picked at random, at the pace of someone finding their way: merges, lifts
// over other columns and sideways steps of joined pieces alike.
class RandomBot final : public Bot {
  public:
    explicit RandomBot(std::uint32_t seed) : random_(seed) {}
    const char* Name() const override { return "random"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    double ThinkTime() override { return random_.Range(0.4f, 1.2f); }
    double FingerSpeed() const override { return 8.0; }

  private:
    engine::Random random_;
    DragCache drags_;
};

}  // namespace tilerise::bots
