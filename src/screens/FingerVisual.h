#pragma once

#include "engine/Vec2.h"

namespace tilerise {

// The tutorial's animated hand, in world units: where its fingertip is, how opaque it is, how
// it is turned, and the wild card it may carry. The window draws it over everything.
class FingerVisual {
  public:
    static FingerVisual* Instance;

    FingerVisual();
    ~FingerVisual();
    FingerVisual(const FingerVisual&) = delete;
    FingerVisual& operator=(const FingerVisual&) = delete;

    // The opacity eases toward its target, the fingertip toward its target position; a carried
    // wild card goes with the fingertip.
    void Update(float dt);

    void ShowFinger(engine::Vec2 position);
    // The finger keeps moving while it fades.
    void HideFinger() { targetFingerAlpha = 0.0f; }
    void PlayFingerAnimation(engine::Vec2 from, engine::Vec2 to, float moveSpeed);
    void StopFingerAnimation() { targetFingerPos = position; }
    // Degrees about the viewing axis, counter-clockwise.
    void SetRotation(float rot) { rotation = rot; }
    void ShowWildCardVisual(bool show);
    // The carried wild card leaves the finger and stays where it is put (the player drags it).
    void MoveWildCardVisual(engine::Vec2 to);

    engine::Vec2 position;
    float alpha = 0.0f;
    float rotation = 0.0f;
    float fingerFadeSpeed = 1.0f;
    float targetFingerAlpha = 0.0f;
    engine::Vec2 targetFingerPos;
    float fingerMoveSpeed = 1.0f;

    // The wild-card picture: shown or not, and where it is.
    bool wildCardVisual = false;
    engine::Vec2 wildCardPosition;

  private:
    bool wildCardCarried_ = true;
};

}  // namespace tilerise
