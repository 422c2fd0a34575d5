#pragma once

namespace tilerise::sdl {

// Paces the frames: never more than 60 a second, whether or not the renderer waits for vsync
// (under a virtual display nothing does), and a game at rest steps a few times a second and
// draws only what changed. Times are seconds on any steady clock.
class FramePacer {
  public:
    static constexpr double FramesPerSecond = 60.0;
    // Steps a second while nothing changes; presses and keys wake the game at once.
    static constexpr double RestingStepsPerSecond = 10.0;
    // Even at rest the picture is drawn again now and then, in case the window lost it.
    static constexpr double RedrawAtRestSeconds = 2.0;

    // Whether to draw the frame that starts at `now`: always when something changed or the
    // window asked for its picture again; at rest only now and then; never while the window
    // cannot be seen.
    bool ShouldDraw(double now, bool changed, bool visible);
    // How long to wait, at `now` after the frame, before the next one may start: a sixtieth of
    // a second from the frame's start.
    double WaitAfter(double now) const;
    // How much longer a game at rest may sleep after that unless an event comes (0 while
    // something moves).
    double RestAfter(double now) const;
    bool Resting() const { return resting_; }

  private:
    double start_ = -1.0;
    double lastDraw_ = -1e9;
    bool resting_ = false;
};

}  // namespace tilerise::sdl
