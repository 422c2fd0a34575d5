#pragma once

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "Bot.h"
#include "BotHand.h"
#include "GameRecord.h"
#include "SimDriver.h"
#include "engine/Event.h"
#include "engine/Random.h"

namespace tilerise::bots {

// One game played by a bot through a driver: every frame the bot's finger gets its inputs for
// it, which are kept, so the game replays from its seed and these inputs alone. It leaves the
// screens the way a player does (it declines the continue offer, resumes from the pause popup)
// and keeps the figures of the game as it goes.
class BotGame {
  public:
    // `seed` fixes the bot's thinking times. Without `keepInputs` the inputs go to the game
    // and are not kept (a caller that only wants the figures).
    BotGame(sim::SimDriver& driver, Bot& bot, std::uint32_t seed, bool keepInputs = true);
    ~BotGame();
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    // Runs the next frame with the bot's inputs; false, running nothing, once the game is over.
    // While the bot thinks over a board at rest, the frames up to its next act pass in one go,
    // none of them starting at `endTime` or later.
    bool Step(double endTime = std::numeric_limits<double>::infinity());
    bool Over() const { return !end_.empty(); }
    // Every input the bot made so far, at the times of the frames that took them (none
    // without `keepInputs`).
    const std::vector<InputEvent>& Inputs() const { return inputs_; }
    // Hands the inputs over at the end of the game.
    std::vector<InputEvent> TakeInputs() { return std::move(inputs_); }
    // The figures so far; at the end they are the game's.
    GameRecord Record() const;

  private:
    // `settled` is whether the board is settled when that was asked this frame already, -1
    // when not.
    void Decide(double t, int settled, std::vector<InputEvent>& out);
    bool Settled() const;
    // The view of the game as it stands, taken into the one kept for it.
    const BotView& View();
    // The inputs that leave the popup showing, or false when the bot knows no way out.
    bool LeavePopup(const std::string& region, double t, std::vector<InputEvent>& out);
    bool Pressable(const std::string& node) const;
    void Count(const BoardTraceEvent& e);

    sim::SimDriver& driver_;
    Game& game_;
    Bot& bot_;
    engine::Random random_;
    BotHand hand_;
    std::vector<InputEvent> inputs_;
    bool keepInputs_ = true;
    std::vector<InputEvent> frameInputs_;
    BotView view_;
    // The last frame took no input: a frame without one then needs nothing of the driver's
    // input step (a tap's release comes the frame after it).
    bool lastFrameEmpty_ = false;
    std::function<void(const BoardTraceEvent&)> previousTrace_;
    std::vector<engine::Subscription> subscriptions_;
    GameRecord record_;
    std::string end_;
    // When the bot may act next: its thinking time from a settled board, or its reaction to a
    // popup.
    double actAt_ = -1.0;
    // Since when the game has stood still behind something the bot cannot leave.
    double stuckSince_ = -1.0;
};

}  // namespace tilerise::bots
