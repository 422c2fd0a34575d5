#pragma once

#include "engine/Curve.h"

namespace tilerise {

// The world-object twin of RectScaleAdapter: sets a uniform scale such as the board's.
struct TransformSizeAdapter {
    engine::Curve scaleCurve;

    // A curve without keys keeps the scale: 0 would make the object vanish.
    void Apply(float& scale, float aspect) const {
        if (!scaleCurve.Empty()) scale = scaleCurve.Evaluate(aspect);
    }
};

}  // namespace tilerise
