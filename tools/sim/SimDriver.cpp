#include "SimDriver.h"

#include <chrono>

#include "SimAdsHost.h"

namespace tilerise::sim {

SimDriver::SimDriver(Game& game, engine::ManualWallClock& wallClock, double dt, SimAdsHost* adsHost)
    : game_(game),
      wallClock_(wallClock),
      adsHost_(adsHost),
      wallStart_(wallClock.UtcNow()),
      dt_(dt) {
    hooks_.jumpWall = [this](double seconds) {
        jumped_ +=
            std::chrono::round<engine::WallClock::Duration>(std::chrono::duration<double>(seconds));
    };
    hooks_.afterBackground = [this] {
        if (onBackground) onBackground();
    };
    hooks_.hostAd = [this](const std::string& ad, const std::string& method) {
        if (adsHost_) adsHost_->Call(ad, method);
    };
}

bool SimDriver::Step(std::span<const InputEvent> inputs, std::string* missingNode) {
    // Every named node is looked up before anything of the frame happens.
    if (std::string missing = InputScriptPlayer::MissingNode(game_, inputs); !missing.empty()) {
        if (missingNode) *missingNode = std::move(missing);
        return false;
    }
    const double frameTime = NextFrameTime();
    player_.Apply(game_, inputs, hooks_);
    wallClock_.SetUtc(
        wallStart_ + jumped_ +
        std::chrono::round<engine::WallClock::Duration>(std::chrono::duration<double>(frameTime)));
    // The host's calls of this frame come before it, on the game's thread.
    if (adsHost_) adsHost_->Deliver();
    game_.Frame(dt_);
    ++frames_;
    return true;
}

std::uint64_t SimDriver::StepIdle(std::uint64_t most) {
    if (everyFrame || (adsHost_ && adsHost_->HasPending())) {
        Step({});
        return 1;
    }
    const engine::WallClock::UtcTime wallBase = wallStart_ + jumped_;
    if (const std::uint64_t passed = game_.PassRestFrames(dt_, most, wallBase)) {
        // Where the last of them left the wall clock.
        wallClock_.SetUtc(wallBase + std::chrono::round<engine::WallClock::Duration>(
                                         std::chrono::duration<double>(game_.GetClock().Time())));
        frames_ += passed;
        return passed;
    }
    // Step's order with nothing to apply and nothing to deliver.
    wallClock_.SetUtc(wallBase + std::chrono::round<engine::WallClock::Duration>(
                                     std::chrono::duration<double>(NextFrameTime())));
    game_.IdleFrame(dt_);
    ++frames_;
    return 1;
}

}  // namespace tilerise::sim
