#pragma once

#include "engine/Camera.h"
#include "engine/Curve.h"
#include "engine/Event.h"

namespace tilerise {

// Fits the game camera to the screen's aspect ratio: its half-height and its vertical
// position follow curves; then CameraAdjusted tells the cameras that follow it.
struct CameraScaler {
    static inline engine::Event<> CameraAdjusted;

    engine::Curve camSizeCurve;
    engine::Curve posYCurve;

    // A curve without keys keeps what the layout gave the camera: a half-height of 0 would
    // show nothing, and a height of 0 would pull the board off its place.
    void Apply(engine::Camera& camera, float aspect) const {
        if (!camSizeCurve.Empty()) camera.orthographicSize = camSizeCurve.Evaluate(aspect);
        if (!posYCurve.Empty()) camera.position.y = posYCurve.Evaluate(aspect);
        CameraAdjusted.Raise();
    }
};

}  // namespace tilerise
