#pragma once

#include "engine/Camera.h"
#include "engine/Event.h"
#include "presentation/CameraScaler.h"

namespace tilerise {

// The camera that draws effects over the interface follows the game camera each time that
// one is adjusted, so effects line up with the board on every screen.
class ParticleCamera {
  public:
    ParticleCamera(engine::Camera& own, const engine::Camera& main) : own_(own), main_(main) {}

    void OnEnable() {
        adjusted_ = CameraScaler::CameraAdjusted.Subscribe([this] { AdjustPlacement(); });
    }
    void OnDisable() { adjusted_.Reset(); }

    // Both cameras draw on the one screen, so its size in pixels comes along.
    void AdjustPlacement() {
        own_.position = main_.position;
        own_.orthographicSize = main_.orthographicSize;
        own_.pixelWidth = main_.pixelWidth;
        own_.pixelHeight = main_.pixelHeight;
    }

  private:
    engine::Camera& own_;
    const engine::Camera& main_;
    engine::Subscription adjusted_;
};

}  // namespace tilerise
