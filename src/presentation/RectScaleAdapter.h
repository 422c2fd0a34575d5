#pragma once

#include "engine/Curve.h"
#include "engine/ui/Node.h"

namespace tilerise {

// Scales an interface element uniformly by a factor that follows the aspect ratio.
struct RectScaleAdapter {
    engine::Curve scaleCurve;

    void Apply(engine::ui::Node& node, float aspect) const {
        node.scale = scaleCurve.Evaluate(aspect);
    }
};

}  // namespace tilerise
