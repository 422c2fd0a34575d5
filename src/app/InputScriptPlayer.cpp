#include "app/InputScriptPlayer.h"

#include "app/Game.h"

namespace tilerise {

namespace {

engine::Vec2 GridToScreen(Game& game, engine::Vec2 grid) {
    const Board& board = game.GetBoard();
    const engine::Vec2 world{grid.x - (board.gridWidth * 0.5f - 0.5f),
                             grid.y - (board.gridHeight * 0.5f - 0.5f)};
    return game.GetCamera().WorldToScreen(world);
}

engine::Vec2 NodeToScreen(Game& game, const std::string& name) {
    const engine::ui::Node* node = game.Ui().Find(name);
    return node ? game.UiToScreen(node->ScreenRect().Center()) : engine::Vec2{};
}

bool NamesNode(const InputEvent& e) {
    return e.kind == InputEvent::Kind::Button || e.kind == InputEvent::Kind::ButtonDown;
}

}  // namespace

std::string InputScriptPlayer::MissingNode(Game& game) const {
    for (const InputEvent& e : events_)
        if (NamesNode(e) && !game.Ui().Find(e.node)) return e.node;
    return {};
}

double InputScriptPlayer::WallJumps() const {
    double seconds = 0.0;
    for (const InputEvent& e : events_)
        if (e.kind == InputEvent::Kind::AdvanceWall) seconds += e.wallSeconds;
    return seconds;
}

void InputScriptPlayer::ApplyUpTo(Game& game, double frameTime, const Hooks& hooks) {
    constexpr double epsilon = 1e-9;
    engine::Input& input = game.GetInput();
    if (releaseTap_) {
        input.ReleaseMouse();
        releaseTap_ = false;
    }
    for (; next_ < events_.size() && events_[next_].t <= frameTime + epsilon; ++next_) {
        const InputEvent& e = events_[next_];
        switch (e.kind) {
            case InputEvent::Kind::Down:
                input.PressMouse(GridToScreen(game, e.grid));
                break;
            case InputEvent::Kind::Move:
                input.MoveMouse(GridToScreen(game, e.grid));
                break;
            case InputEvent::Kind::Up:
                input.ReleaseMouse();
                break;
            case InputEvent::Kind::Key:
                input.PressKey(e.key);
                break;
            case InputEvent::Kind::Background:
                game.OnApplicationPause(true);
                if (hooks.afterBackground) hooks.afterBackground();
                break;
            case InputEvent::Kind::Button:
                input.PressMouse(NodeToScreen(game, e.node));
                releaseTap_ = true;
                break;
            case InputEvent::Kind::ButtonDown:
                input.PressMouse(NodeToScreen(game, e.node));
                break;
            case InputEvent::Kind::AdvanceWall:
                if (hooks.jumpWall) hooks.jumpWall(e.wallSeconds);
                break;
        }
    }
}

}  // namespace tilerise
