#pragma once

#include "engine/Curve.h"
#include "engine/ui/Node.h"
#include "presentation/ScreenFitMath.h"

namespace tilerise {

// Sets an element's width from the screen's aspect ratio, once, when it is created.
struct RectWidthAdapter {
    engine::Curve widthCurve;

    void Apply(engine::ui::Node& node, float aspect) const {
        node.rect.w = ScreenFitMath::RoundHalfEven(widthCurve.Evaluate(aspect));
    }
};

}  // namespace tilerise
