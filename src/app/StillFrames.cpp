/*
 * Flattens the picture of a game at rest into a byte string and compares it with the one kept from
 * the last drawn frame. Changed builds the string and Drawn keeps it, so Drawn belongs after the
 * Changed call of the same frame.
 */
#include "app/StillFrames.h"

#include <cstring>

#include "app/Game.h"
#include "engine/ui/Appearance.h"

namespace tilerise {

namespace {

// Raw bytes make the comparison exact to the bit: 0.0 and -0.0 count as different.
void Put(std::string& out, float v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    out.append(bytes, sizeof v);
}

}  // namespace

bool StillFrames::Changed(Game& game, bool moving) {
    playing_ = !game.GetBoard().IsPaused();
    if (playing_ || moving || !game.Looks().Bursts().empty()) return true;
    now_.clear();
    engine::ui::AppendAppearance(game.Ui().Root(), now_);
    const engine::Camera& camera = game.GetCamera();
    for (float v : {camera.position.x, camera.position.y, camera.orthographicSize,
                    camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b})
        Put(now_, v);
    auto look = [&](const CellLook& l) {
        const engine::Vec2 at = l.Position();
        for (float v : {at.x, at.y, l.rotation, l.scale, static_cast<float>(l.spriteValue)})
            Put(now_, v);
        now_ += l.numberText;
    };
    for (const auto& l : game.Looks().TileLooks()) look(*l);
    for (const auto& l : game.Looks().Phonies()) look(*l);
    // The tutorial's hand and the wild card it carries are drawn by the window, not the tree.
    const FingerVisual& finger = game.Tutorials().Finger();
    for (float v : {finger.position.x, finger.position.y, finger.alpha, finger.rotation,
                    finger.wildCardVisual ? 1.0f : 0.0f, finger.wildCardPosition.x,
                    finger.wildCardPosition.y})
        Put(now_, v);
    return now_ != drawn_;
}

void StillFrames::Drawn() {
    // During play Changed returns before filling now_, so nothing is kept; the first paused frame
    // then compares against an empty string and is drawn.
    if (playing_) {
        drawn_.clear();
    } else {
        drawn_.swap(now_);
    }
}

}  // namespace tilerise
