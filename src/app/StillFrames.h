#pragma once

#include <string>

namespace tilerise {

class Game;

// Tells whether a frame would show anything new, so a game at rest (a popup over a paused
// game, the start screen with nothing moving) is not drawn again and again. While a game is
// played every frame counts as new.
class StillFrames {
  public:
    // Whether the frame about to be drawn differs from the last one this was told was drawn;
    // `moving` is what the window knows moves on its own (particles in flight).
    bool Changed(Game& game, bool moving);
    // The frame was drawn: it is what the next ones are compared with.
    void Drawn();

  private:
    std::string now_;
    std::string drawn_;
    bool playing_ = true;
};

}  // namespace tilerise
