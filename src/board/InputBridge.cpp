/*
 * Merges mouse and touch state into one pointer that any code can query through static functions.
 * The first object built becomes Instance, and the static queries read its input and camera,
 * answering false or a zero vector while there is none. DoubleClickUpdate, run once a frame,
 * compares the times of successive presses and raises OnDoubleClick.
 */
#include "board/InputBridge.h"

#include <algorithm>

#include "engine/Log.h"

namespace tilerise {

InputBridge* InputBridge::Instance = nullptr;
engine::Event<> InputBridge::OnDoubleClick;

InputBridge::InputBridge(const engine::Input& input, const engine::Camera& camera,
                         const engine::Clock& clock)
    : input_(input), camera_(camera), clock_(clock) {
    if (Instance) {
        // The earlier object stays in charge; this one never becomes Instance, so its
        // DoubleClickUpdate does nothing.
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

InputBridge::~InputBridge() {
    // A rejected second object must not clear the pointer to the one in use.
    if (Instance == this) Instance = nullptr;
}

namespace {
template <typename Pred>
bool AnyTouch(const engine::InputSnapshot& s, Pred pred) {
    return std::any_of(s.touches.begin(), s.touches.end(), pred);
}
}  // namespace

bool InputBridge::GetPointerDown() {
    if (!Instance) return false;
    const auto& s = Instance->input_.Current();
    return s.mouseDown ||
           AnyTouch(s, [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; });
}

bool InputBridge::GetPointerUp() {
    if (!Instance) return false;
    const auto& s = Instance->input_.Current();
    return s.mouseUp ||
           AnyTouch(s, [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Ended; });
}

bool InputBridge::GetPointer() {
    if (!Instance) return false;
    const auto& s = Instance->input_.Current();
    return s.mouseHeld || AnyTouch(s, [](const engine::Touch& t) {
               return t.phase == engine::TouchPhase::Moved ||
                      t.phase == engine::TouchPhase::Stationary;
           });
}

engine::Vec2 InputBridge::PointerPosition() {
    if (!Instance) return {};
    const auto& s = Instance->input_.Current();
    // The mouse wins over touches. mouseUp counts as well, so the position can still be read in
    // the frame of the release.
    if (s.mouseHeld || s.mouseDown || s.mouseUp) return s.mousePosition;
    if (!s.touches.empty()) return s.touches.front().position;
    return {};
}

engine::Vec2 InputBridge::PointerWorldPosition() {
    if (!Instance) return {};
    return Instance->camera_.ScreenToWorld(PointerPosition());
}

void InputBridge::DoubleClickUpdate() {
    if (Instance != this || !GetPointerDown()) return;
    const float now = static_cast<float>(clock_.Time());
    if (now - lastClick < maxDoubleClickDelta) {
        OnDoubleClick.Raise();
        // Forgets the press so that a third quick one does not pair with the second. Presses at
        // 10.0, 10.2 and 10.3 raise the event once, at 10.2; the one at 10.3 starts a new pair.
        lastClick = 0.0f;
    } else {
        lastClick = now;
    }
}

}  // namespace tilerise
