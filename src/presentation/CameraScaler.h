#pragma once

#include "engine/Camera.h"
#include "engine/Curve.h"
#include "engine/Event.h"

namespace tilerise {

// Fits the game camera to the screen's aspect ratio, once, when it is created: its
// half-height and its vertical position follow curves; then CameraAdjusted tells the
// cameras that follow it.
struct CameraScaler {
    static inline engine::Event<> CameraAdjusted;

    engine::Curve camSizeCurve;
    engine::Curve posYCurve;

    // A size curve without keys keeps the camera's half-height: 0 would show nothing.
    void Apply(engine::Camera& camera, float aspect) const {
        if (!camSizeCurve.Empty()) camera.orthographicSize = camSizeCurve.Evaluate(aspect);
        camera.position.y = posYCurve.Evaluate(aspect);
        CameraAdjusted.Raise();
    }
};

}  // namespace tilerise
