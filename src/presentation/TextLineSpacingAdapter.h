#pragma once

#include "engine/Curve.h"

namespace tilerise {

// Sets a text's line spacing from the aspect ratio. Labels are single-line today, so it
// writes to whatever spacing value the caller's multi-line text keeps.
struct TextLineSpacingAdapter {
    engine::Curve spacingCurve;

    void Apply(float& lineSpacing, float aspect) const {
        lineSpacing = spacingCurve.Evaluate(aspect);
    }
};

}  // namespace tilerise
