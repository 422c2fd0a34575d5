#include "SimDriver.h"

#include <chrono>

#include "SimAdsHost.h"

namespace tilerise::sim {

SimDriver::SimDriver(Game& game, engine::ManualWallClock& wallClock, double dt, SimAdsHost* adsHost)
    : game_(game),
      wallClock_(wallClock),
      adsHost_(adsHost),
      wallStart_(wallClock.UtcNow()),
      dt_(dt) {}

engine::Vec2 SimDriver::GridToScreen(engine::Vec2 grid) const {
    const Board& board = game_.GetBoard();
    const engine::Vec2 world{grid.x - (board.gridWidth * 0.5f - 0.5f),
                             grid.y - (board.gridHeight * 0.5f - 0.5f)};
    return game_.GetCamera().WorldToScreen(world);
}

std::optional<engine::Vec2> SimDriver::ButtonScreen(const std::string& name) const {
    const engine::ui::Node* node = game_.Ui().Find(name);
    if (!node) return std::nullopt;
    return game_.UiToScreen(node->ScreenRect().Center());
}

bool SimDriver::Step(std::span<const SimEvent> inputs, std::string* missingNode) {
    // Every named node is looked up before anything of the frame happens.
    for (const SimEvent& e : inputs) {
        if ((e.kind == SimEvent::Kind::Button || e.kind == SimEvent::Kind::ButtonDown) &&
            !ButtonScreen(e.node)) {
            if (missingNode) *missingNode = e.node;
            return false;
        }
    }
    const double frameTime = NextFrameTime();
    if (releaseTap_) {
        game_.GetInput().ReleaseMouse();
        releaseTap_ = false;
    }
    for (const SimEvent& e : inputs) {
        const bool button =
            e.kind == SimEvent::Kind::Button || e.kind == SimEvent::Kind::ButtonDown;
        Apply(e, button ? *ButtonScreen(e.node) : engine::Vec2{});
    }
    wallClock_.SetUtc(
        wallStart_ + jumped_ +
        std::chrono::round<engine::WallClock::Duration>(std::chrono::duration<double>(frameTime)));
    // The host's calls of this frame come before it, on the game's thread.
    if (adsHost_) adsHost_->Deliver();
    game_.Frame(dt_);
    ++frames_;
    return true;
}

void SimDriver::Apply(const SimEvent& e, engine::Vec2 buttonAt) {
    engine::Input& input = game_.GetInput();
    switch (e.kind) {
        case SimEvent::Kind::Down:
            input.PressMouse(GridToScreen(e.grid));
            break;
        case SimEvent::Kind::Move:
            input.MoveMouse(GridToScreen(e.grid));
            break;
        case SimEvent::Kind::Up:
            input.ReleaseMouse();
            break;
        case SimEvent::Kind::Key:
            input.PressKey(e.key);
            break;
        case SimEvent::Kind::Background:
            game_.OnApplicationPause(true);
            if (onBackground) onBackground();
            break;
        case SimEvent::Kind::Button:
            input.PressMouse(buttonAt);
            releaseTap_ = true;
            break;
        case SimEvent::Kind::ButtonDown:
            input.PressMouse(buttonAt);
            break;
        case SimEvent::Kind::AdvanceWall:
            jumped_ += std::chrono::round<engine::WallClock::Duration>(
                std::chrono::duration<double>(e.wallSeconds));
            break;
        case SimEvent::Kind::HostAd:
            if (adsHost_) adsHost_->Call(e.ad, e.method);
            break;
    }
}

}  // namespace tilerise::sim
