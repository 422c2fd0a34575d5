#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "app/Game.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "engine/Vec2.h"
#include "engine/WallClock.h"

namespace tilerise::sim {

class SimAdsHost;

// Plays inputs into a game the way tilerise-sim does and steps its frames: each frame takes
// the inputs due by its clock time, then the wall clock is set and the frame runs. A bot drives
// a game through the same door, so what it did replays as a script.
class SimDriver {
  public:
    // `wallClock` is the clock the game reads its dates from; it follows the game clock plus
    // every jump of the script. `adsHost`, when given, gets the script's host_ad calls and
    // delivers its calls before each frame.
    SimDriver(Game& game, engine::ManualWallClock& wallClock, double dt,
              SimAdsHost* adsHost = nullptr);
    SimDriver(const SimDriver&) = delete;
    SimDriver& operator=(const SimDriver&) = delete;

    Game& GetGame() { return game_; }
    double Dt() const { return dt_; }
    std::uint64_t Frames() const { return frames_; }
    // The clock time the next frame will have: the inputs with `t` up to it belong to it.
    double NextFrameTime() const { return game_.GetClock().Time() + dt_; }
    // Whether an input at `t` falls to the next frame (not later).
    bool DueNextFrame(double t) const { return t <= NextFrameTime() + Epsilon; }

    // Screen pixels of a grid coordinate (fractional ones lie between tiles).
    engine::Vec2 GridToScreen(engine::Vec2 grid) const {
        return InputScriptPlayer::GridToScreen(game_, grid);
    }
    // Screen pixels of a named interface node's centre; nullopt when there is no such node.
    std::optional<engine::Vec2> ButtonScreen(const std::string& name) const {
        return InputScriptPlayer::NodeToScreen(game_, name);
    }

    // Runs one frame with these inputs (all due to it, in order). Returns false, running
    // nothing, when an input names an interface node that does not exist (its name in
    // `missingNode`).
    bool Step(std::span<const InputEvent> inputs, std::string* missingNode = nullptr);
    // Runs the next frame with no input, passing over the steps at rest (Game::IdleFrame),
    // or in full with `everyFrame`. Up to `most` frames run while the game stays at rest,
    // passed over in one go (Game::PassRestFrames). Returns how many ran, at least one.
    std::uint64_t StepIdle(std::uint64_t most = 1);

    // Every frame runs in full (a check that passing over the steps at rest changes nothing).
    bool everyFrame = false;

    static constexpr double Epsilon = InputScriptPlayer::Epsilon;

    // Called as a background input has told the game it went to the background.
    std::function<void()> onBackground;

  private:
    Game& game_;
    engine::ManualWallClock& wallClock_;
    SimAdsHost* adsHost_;
    const engine::WallClock::UtcTime wallStart_;
    engine::WallClock::Duration jumped_{0};
    double dt_;
    InputScriptPlayer player_;
    InputScriptPlayer::Hooks hooks_;
    std::uint64_t frames_ = 0;
};

}  // namespace tilerise::sim
