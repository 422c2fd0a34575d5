#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/InputScript.h"

namespace tilerise {

class Game;

// Plays an input script into a game, frame by frame, the way a finger would: grid coordinates
// become screen pixels through the game's camera, a node name the centre of that node.
class InputScriptPlayer {
  public:
    explicit InputScriptPlayer(std::vector<InputEvent> events) : events_(std::move(events)) {}

    // The first node the script names that the game's interface lacks; empty when none.
    std::string MissingNode(Game& game) const;
    // The wall-clock seconds of every advance_wall event together.
    double WallJumps() const;

    // What the runner does for the events that reach beyond the game's input.
    struct Hooks {
        // advance_wall: the seconds the wall clock jumps.
        std::function<void(double)> jumpWall;
        // background: after the game was told it went to the background.
        std::function<void()> afterBackground;
    };

    // Before the frame that ends at `frameTime` (game clock): the tap of the frame before is
    // released, then every event due by then is applied.
    void ApplyUpTo(Game& game, double frameTime, const Hooks& hooks);

  private:
    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    bool releaseTap_ = false;
};

}  // namespace tilerise
