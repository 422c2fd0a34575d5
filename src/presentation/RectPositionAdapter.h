#pragma once

#include "engine/Curve.h"
#include "engine/ui/Node.h"
#include "presentation/ScreenFitMath.h"

namespace tilerise {

// Places an element inside its parent; a curve without keys leaves its coordinate alone.
struct RectPositionAdapter {
    engine::Curve posXCurve, posYCurve;

    void Apply(engine::ui::Node& node, float aspect) const {
        if (!posXCurve.Empty()) {
            node.rect.x = ScreenFitMath::TruncateTowardZero(posXCurve.Evaluate(aspect));
        }
        if (!posYCurve.Empty()) {
            node.rect.y = ScreenFitMath::TruncateTowardZero(posYCurve.Evaluate(aspect));
        }
    }
};

}  // namespace tilerise
