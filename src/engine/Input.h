#pragma once

#include <optional>
#include <set>
#include <vector>

#include "engine/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen pixels, origin bottom-left
    float pressure = 0.0f;
};

// Keys the game reads. Escape is the desktop keyboard's key, which pauses or steps back;
// Back is a phone's system back button (SDL's AC_BACK, or the host app's back), which closes a
// popup or leaves the game. Both arrive when the key is released. Letters are the development
// keys.
enum class Key { Escape, A, L, F11, Back };

// What the pointer devices and the keyboard did this frame. A platform (or a script)
// fills it once at the start of every frame.
struct InputSnapshot {
    bool mouseDown = false;  // mouse button 0 went down this frame
    bool mouseHeld = false;  // mouse button 0 is held
    bool mouseUp = false;    // mouse button 0 went up this frame
    Vec2 mousePosition;      // screen pixels, origin bottom-left
    std::vector<Touch> touches;
    bool pressureSupported = false;
    std::set<Key> keysDown;  // went down this frame

    bool KeyDown(Key key) const { return keysDown.count(key) > 0; }
    // Where a press began this frame (the mouse, else the first touch that began), if one did.
    std::optional<Vec2> PressedAt() const {
        if (mouseDown) return mousePosition;
        for (const Touch& t : touches)
            if (t.phase == TouchPhase::Began) return t.position;
        return std::nullopt;
    }
};

// Holds the snapshot of the current frame. BeginFrame carries the held state over and
// clears what only lasts one frame.
class Input {
  public:
    const InputSnapshot& Current() const { return current_; }
    InputSnapshot& Edit() { return current_; }

    void BeginFrame() {
        current_.mouseDown = false;
        current_.mouseUp = false;
        current_.keysDown.clear();
        std::erase_if(current_.touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (Touch& t : current_.touches) t.phase = TouchPhase::Stationary;
    }

    void PressMouse(Vec2 position) {
        current_.mousePosition = position;
        current_.mouseDown = true;
        current_.mouseHeld = true;
    }
    void MoveMouse(Vec2 position) { current_.mousePosition = position; }
    void ReleaseMouse() {
        current_.mouseUp = true;
        current_.mouseHeld = false;
    }
    void PressKey(Key key) { current_.keysDown.insert(key); }

  private:
    InputSnapshot current_;
};

}  // namespace engine
