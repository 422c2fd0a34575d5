#pragma once

#include "engine/Curve.h"
#include "engine/ui/Node.h"

namespace tilerise {

// Insets an element from its parent's four edges by amounts that follow the aspect ratio.
struct RectOffsetAdapter {
    engine::Curve offsetLeftCurve, offsetBotCurve, offsetRightCurve, offsetTopCurve;

    void Apply(engine::ui::Node& node, float aspect) const {
        const float left = offsetLeftCurve.Evaluate(aspect);
        const float bottom = offsetBotCurve.Evaluate(aspect);
        const float right = offsetRightCurve.Evaluate(aspect);
        const float top = offsetTopCurve.Evaluate(aspect);
        const engine::ui::Rect parent = node.Parent() ? node.Parent()->rect : node.rect;
        node.rect = {left, bottom, parent.w - left - right, parent.h - bottom - top};
    }
};

}  // namespace tilerise
