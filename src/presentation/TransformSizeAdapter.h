#pragma once

#include "engine/Curve.h"

namespace tilerise {

// The world-object twin of RectScaleAdapter: sets a uniform scale such as the board's.
struct TransformSizeAdapter {
    engine::Curve scaleCurve;

    void Apply(float& scale, float aspect) const { scale = scaleCurve.Evaluate(aspect); }
};

}  // namespace tilerise
