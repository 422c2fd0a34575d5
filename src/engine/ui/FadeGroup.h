#pragma once

#include "engine/Vec2.h"
#include "engine/ui/Node.h"

namespace engine::ui {

// A subtree with one opacity. blocksInput decides whether its subtree takes presses at all
// (when false, presses pass through to what lies beneath); interactable decides whether the
// controls inside answer the presses they take.
class FadeGroup : public Node {
  public:
    explicit FadeGroup(std::string name) : Node(std::move(name), NodeKind::FadeGroup) {}

    float alpha = 1.0f;
    bool blocksInput = true;
    bool interactable = true;

    // Moves the opacity toward the target by at most speed × dt; returns true once there.
    bool FadeTowards(float target, float speed, float dt) {
        alpha = MoveTowards(alpha, target, speed * dt);
        return alpha == target;
    }
    void SetShown(bool shown) {
        alpha = shown ? 1.0f : 0.0f;
        blocksInput = shown;
        interactable = shown;
    }
};

}  // namespace engine::ui
