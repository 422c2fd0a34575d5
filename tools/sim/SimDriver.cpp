#include "SimDriver.h"

#include <chrono>

namespace tilerise::sim {

SimDriver::SimDriver(Game& game, engine::ManualWallClock& wallClock, double dt)
    : game_(game), wallClock_(wallClock), wallStart_(wallClock.UtcNow()), dt_(dt) {
    hooks_.jumpWall = [this](double seconds) {
        jumped_ +=
            std::chrono::round<engine::WallClock::Duration>(std::chrono::duration<double>(seconds));
    };
    hooks_.afterBackground = [this] {
        if (onBackground) onBackground();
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
    game_.Frame(dt_);
    ++frames_;
    return true;
}

}  // namespace tilerise::sim
