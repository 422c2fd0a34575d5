/*
 * Translates SDL events into the engine's input snapshot and a set of platform notices. Poll
 * empties the queue and passes each event to Handle, which records key, mouse and touch changes in
 * the input and raises flags in the notices. Positions are converted on the way to real pixels
 * counted from the bottom. The constructor's hints should be in place before events arrive, since
 * they decide which events SDL produces.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace tilerise::sdl {

namespace {

// With 2 pixels per point and a height of 1920, a click at (100, 50) becomes (200, 1820).
engine::Vec2 MousePixel(int x, int y, float pixelsPerPoint, int pixelHeight) {
    // SDL counts from the top; the game's screen pixels count from the bottom.
    return {static_cast<float>(x) * pixelsPerPoint,
            static_cast<float>(pixelHeight) - static_cast<float>(y) * pixelsPerPoint};
}

// Ids are compared after the same narrowing to int that is used when a touch is stored. Null means
// the finger has no entry in the snapshot.
engine::Touch* FindTouch(engine::InputSnapshot& snapshot, SDL_FingerID id) {
    for (engine::Touch& t : snapshot.touches) {
        if (t.fingerId == static_cast<int>(id)) return &t;
    }
    return nullptr;
}

}  // namespace

SdlInput::SdlInput() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // This covers the other direction, so a mouse click does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The back key arrives as a key, not as a quit.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

PlatformNotices SdlInput::Poll(engine::Input& input, float pixelsPerPoint, int pixelWidth,
                               int pixelHeight) {
    PlatformNotices notices;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event, input, notices, pixelsPerPoint, pixelWidth, pixelHeight);
    }
    return notices;
}

// Flags are only raised here, never cleared, so the events of one poll add up and their order is
// lost: losing and regaining focus within one poll leaves both pause and resume set.
void SdlInput::Handle(const SDL_Event& event, engine::Input& input, PlatformNotices& notices,
                      float pixelsPerPoint, int pixelWidth, int pixelHeight) {
    engine::InputSnapshot& snap = input.Edit();
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            notices.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            notices.pause = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            notices.resume = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // A window without focus may still be in view, so this pauses without reporting it
                // as hidden.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    notices.pause = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    notices.pause = true;
                    notices.hidden = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    notices.resume = true;
                    break;
                // Restoring undoes minimising, which raised two flags, so it raises both
                // counterparts.
                case SDL_WINDOWEVENT_RESTORED:
                    notices.resume = true;
                    notices.shown = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    notices.shown = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    notices.exposed = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    notices.resized = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYUP:
            // The two back keys act on their release, as a phone's back button does.
            if (event.key.keysym.sym == SDLK_ESCAPE) input.PressKey(engine::Key::Escape);
            if (event.key.keysym.sym == SDLK_AC_BACK) input.PressKey(engine::Key::Back);
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding F11 does not keep flipping fullscreen.
            if (event.key.repeat) break;
            switch (event.key.keysym.sym) {
                case SDLK_a:
                    input.PressKey(engine::Key::A);
                    break;
                case SDLK_l:
                    input.PressKey(engine::Key::L);
                    break;
                case SDLK_F11:
                    input.PressKey(engine::Key::F11);
                    notices.toggleFullscreen = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL made from touches are ignored here as well as through the
            // hint, because the finger events already carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            input.PressMouse(
                MousePixel(event.button.x, event.button.y, pixelsPerPoint, pixelHeight));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            // The position is updated before the release, so the release happens where the button
            // went up even if no motion event came first.
            input.MoveMouse(
                MousePixel(event.button.x, event.button.y, pixelsPerPoint, pixelHeight));
            input.ReleaseMouse();
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.MoveMouse(
                MousePixel(event.motion.x, event.motion.y, pixelsPerPoint, pixelHeight));
            break;
        // All three finger events share the position code. The y share is flipped: a quarter of
        // the way down a window 1920 pixels high becomes 1440.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are shares of the window, from its top-left corner.
            const engine::Vec2 at{event.tfinger.x * static_cast<float>(pixelWidth),
                                  (1.0f - event.tfinger.y) * static_cast<float>(pixelHeight)};
            const float pressure = std::clamp(event.tfinger.pressure, 0.0f, 1.0f);
            // Only a value strictly between 0 and 1 shows that pressure is really measured; a
            // screen that merely knows touched or not can report the two ends.
            if (pressure > 0.0f && pressure < 1.0f) snap.pressureSupported = true;
            engine::Touch* touch = FindTouch(snap, event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // A finger whose id is still listed reuses its entry, so an id never appears twice
                // through this path.
                if (!touch) {
                    snap.touches.push_back({});
                    // The pointer is taken after the push, since growing the list may move its
                    // elements.
                    touch = &snap.touches.back();
                }
                touch->fingerId = static_cast<int>(event.tfinger.fingerId);
                touch->phase = engine::TouchPhase::Began;
            } else if (!touch) {
                break;  // a finger that went down before the window saw it
            } else if (event.type == SDL_FINGERUP) {
                touch->phase = engine::TouchPhase::Ended;
            } else if (touch->phase != engine::TouchPhase::Began) {
                touch->phase = engine::TouchPhase::Moved;
            }
            touch->position = at;
            touch->pressure = pressure;
            break;
        }
        default:
            break;
    }
}

}  // namespace tilerise::sdl
