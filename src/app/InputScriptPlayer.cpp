/*
 * Turns timed input events into calls on the game's input object, one frame at a time. ApplyUpTo
 * takes the due slice of the player's own script by moving a cursor forward, while Apply takes
 * events from a caller; both first release an earlier tap and then pass each event to ApplyOne.
 * Pointer positions are worked out when an event is applied, so they follow the camera and the
 * interface layout of that moment. Events that reach beyond the input go out through hooks, and an
 * unset hook is skipped.
 */
#include "app/InputScriptPlayer.h"

#include "app/Game.h"

namespace tilerise {

engine::Vec2 InputScriptPlayer::GridToScreen(Game& game, engine::Vec2 grid) {
    const Board& board = game.GetBoard();
    // The board is centred on the world origin: with 5 columns the offset is 2, so grid x 0
    // becomes world x -2 and x 4 becomes 2.
    const engine::Vec2 world{grid.x - (board.gridWidth * 0.5f - 0.5f),
                             grid.y - (board.gridHeight * 0.5f - 0.5f)};
    return game.GetCamera().WorldToScreen(world);
}

std::optional<engine::Vec2> InputScriptPlayer::NodeToScreen(Game& game, const std::string& name) {
    const engine::ui::Node* node = game.Ui().Find(name);
    if (!node) return std::nullopt;
    return game.UiToScreen(node->ScreenRect().Center());
}

std::string InputScriptPlayer::MissingNode(Game& game, std::span<const InputEvent> events) {
    for (const InputEvent& e : events)
        if ((e.kind == InputEvent::Kind::Button || e.kind == InputEvent::Kind::ButtonDown) &&
            !game.Ui().Find(e.node))
            return e.node;
    return {};
}

double InputScriptPlayer::WallJumps(std::span<const InputEvent> events) {
    double seconds = 0.0;
    for (const InputEvent& e : events)
        if (e.kind == InputEvent::Kind::AdvanceWall) seconds += e.wallSeconds;
    return seconds;
}

void InputScriptPlayer::ApplyUpTo(Game& game, double frameTime, const Hooks& hooks) {
    // The cursor never goes back and stops at the first event not yet due, so the script must be
    // in time order. With nothing due the slice is empty, but Apply still has to run to release a
    // pending tap.
    const std::size_t first = next_;
    while (next_ < events_.size() && events_[next_].t <= frameTime + Epsilon) ++next_;
    Apply(game, std::span(events_).subspan(first, next_ - first), hooks);
}

void InputScriptPlayer::Apply(Game& game, std::span<const InputEvent> due, const Hooks& hooks) {
    // Done before the new events, so that a Button due in this frame starts a press of its own
    // instead of being let go at once.
    if (releaseTap_) {
        game.GetInput().ReleaseMouse();
        releaseTap_ = false;
    }
    for (const InputEvent& e : due) ApplyOne(game, e, hooks);
}

void InputScriptPlayer::ApplyOne(Game& game, const InputEvent& e, const Hooks& hooks) {
    engine::Input& input = game.GetInput();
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
            input.PressMouse(NodeToScreen(game, e.node).value_or(engine::Vec2{}));
            releaseTap_ = true;
            break;
        case InputEvent::Kind::ButtonDown:
            input.PressMouse(NodeToScreen(game, e.node).value_or(engine::Vec2{}));
            break;
        case InputEvent::Kind::AdvanceWall:
            if (hooks.jumpWall) hooks.jumpWall(e.wallSeconds);
            break;
        case InputEvent::Kind::HostAd:
            if (hooks.hostAd) hooks.hostAd(e.ad, e.method);
            break;
    }
}

}  // namespace tilerise
