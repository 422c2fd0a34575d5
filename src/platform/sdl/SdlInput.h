#pragma once

#include "engine/Input.h"

union SDL_Event;

namespace tilerise::sdl {

// What the platform told the app this frame besides input.
struct PlatformNotices {
    bool pause = false;   // focus lost, minimised, or sent to the background
    bool resume = false;  // back in front
    bool quit = false;    // the window's close button, or the system asked the app to end
    bool toggleFullscreen = false;
    bool resized = false;
    bool hidden = false;   // minimised or hidden: nothing drawn can be seen
    bool shown = false;    // visible again
    bool exposed = false;  // the window's picture was lost and must be drawn again
};

// Turns SDL's events into the frame's input snapshot. Mouse button 0 is the left button;
// touches fill the touch list with their pressure, and SDL's synthetic mouse events from
// touches are switched off so nothing is pressed twice.
class SdlInput {
  public:
    SdlInput();

    // Drains SDL's event queue into the input; its owner starts each frame's snapshot.
    PlatformNotices Poll(engine::Input& input, float pixelsPerPoint, int pixelWidth,
                         int pixelHeight);
    // One event; Poll calls it for each, tests feed made-up events.
    void Handle(const SDL_Event& event, engine::Input& input, PlatformNotices& notices,
                float pixelsPerPoint, int pixelWidth, int pixelHeight);
};

}  // namespace tilerise::sdl
