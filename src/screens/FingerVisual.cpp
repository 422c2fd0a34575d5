#include "screens/FingerVisual.h"

#include "engine/Log.h"

namespace tilerise {

FingerVisual* FingerVisual::Instance = nullptr;

FingerVisual::FingerVisual() {
    // A second object only logs the error; the first stays the instance, and the destructor clears
    // the pointer only for its owner.
    if (Instance)
        engine::Log::Error("There can only be one object of this type!");
    else
        Instance = this;
}

FingerVisual::~FingerVisual() {
    if (Instance == this) Instance = nullptr;
}

void FingerVisual::Update(float dt) {
    // Faded and moved all the way, with the card in hand, a step would leave all as it is.
    if (alpha == targetFingerAlpha && position == targetFingerPos &&
        (!wildCardCarried_ || wildCardPosition == position))
        return;
    alpha = engine::MoveTowards(alpha, targetFingerAlpha, fingerFadeSpeed * dt);
    position = engine::Vec2::MoveTowards(position, targetFingerPos, fingerMoveSpeed * dt);
    if (wildCardCarried_) wildCardPosition = position;
}

void FingerVisual::ShowFinger(engine::Vec2 at) {
    position = at;
    targetFingerPos = at;
    targetFingerAlpha = 1.0f;
    if (wildCardCarried_) wildCardPosition = at;
}

void FingerVisual::PlayFingerAnimation(engine::Vec2 from, engine::Vec2 to, float moveSpeed) {
    ShowFinger(from);
    // Must follow ShowFinger, which sets the target to the start point and would cancel the move.
    targetFingerPos = to;
    fingerMoveSpeed = moveSpeed;
}

void FingerVisual::ShowWildCardVisual(bool show) {
    wildCardVisual = show;
    // Shown again, the card is back in the hand.
    if (show) {
        wildCardCarried_ = true;
        wildCardPosition = position;
    }
}

void FingerVisual::MoveWildCardVisual(engine::Vec2 to) {
    // Once released, the card is no longer overwritten by Update.
    wildCardCarried_ = false;
    wildCardPosition = to;
}

}  // namespace tilerise
