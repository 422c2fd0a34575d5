/*
 * Declares a single pointer shared by the whole program, read through static functions that
 * forward to the object registered as Instance.
 */
#pragma once

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Input.h"

namespace tilerise {

// Treats mouse button 0 and touches alike for the code that points at things.
class InputBridge {
  public:
    static InputBridge* Instance;
    static engine::Event<> OnDoubleClick;

    InputBridge(const engine::Input& input, const engine::Camera& camera,
                const engine::Clock& clock);
    ~InputBridge();
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;

    // Clock time in seconds of the last press that can still begin a double click; 0 after one has
    // been raised.
    float lastClick = 0.0f;
    float maxDoubleClickDelta = 0.25f;

    static bool GetPointerDown();
    static bool GetPointerUp();
    static bool GetPointer();
    static engine::Vec2 PointerPosition();
    static engine::Vec2 PointerWorldPosition();

    // The per-frame step.
    void DoubleClickUpdate();

  private:
    // Held by reference, so the input, camera and clock must outlive this object.
    const engine::Input& input_;
    const engine::Camera& camera_;
    const engine::Clock& clock_;
};

}  // namespace tilerise
