#pragma once

#include "presentation/ScreenFit.h"

namespace tilerise {

class Game;
class HudTree;

// Keeps the game fitted to its window: at the first frame and whenever the window's size or
// insets change, the screen fit lays everything out again, points the game camera (the
// particle camera follows) and tells the game how presses map onto the interface.
class WindowFit {
  public:
    WindowFit(Game& game, HudTree& hud, ScreenFit fit) : game_(game), hud_(hud), fit_(fit) {}

    // True when the window had changed and the game was laid out again.
    bool Follow(int pixelWidth, int pixelHeight, SafeInsets insets = {});

    const ScreenLayout& Layout() const { return layout_; }

  private:
    Game& game_;
    HudTree& hud_;
    ScreenFit fit_;
    ScreenLayout layout_;
    int width_ = -1, height_ = -1;
    SafeInsets insets_{-1.0f, -1.0f};
};

}  // namespace tilerise
