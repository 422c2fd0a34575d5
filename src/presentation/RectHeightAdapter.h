#pragma once

#include "engine/Curve.h"
#include "engine/ui/Node.h"
#include "presentation/ScreenFitMath.h"

namespace tilerise {

// Sets an element's height from the screen's aspect ratio, once, when it is created.
struct RectHeightAdapter {
    engine::Curve heightCurve;

    void Apply(engine::ui::Node& node, float aspect) const {
        node.rect.h = ScreenFitMath::RoundHalfEven(heightCurve.Evaluate(aspect));
    }
};

}  // namespace tilerise
