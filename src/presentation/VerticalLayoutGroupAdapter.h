#pragma once

#include "engine/Curve.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "presentation/ScreenFitMath.h"

namespace tilerise {

// Sets the inner margins of a vertical layout group from the aspect ratio; only the sides
// whose curves have keys change, and the group lays its children out again.
struct VerticalLayoutGroupAdapter {
    engine::Curve topCurve, botCurve, leftCurve, rightCurve;

    void Apply(engine::ui::VerticalLayoutGroup& group, float aspect) const {
        engine::ui::Padding padding = group.padding;
        auto side = [aspect](const engine::Curve& curve, int& value) {
            if (!curve.Empty()) {
                value = static_cast<int>(ScreenFitMath::TruncateTowardZero(curve.Evaluate(aspect)));
            }
        };
        side(topCurve, padding.top);
        side(botCurve, padding.bottom);
        side(leftCurve, padding.left);
        side(rightCurve, padding.right);
        group.SetPadding(padding);
    }
};

}  // namespace tilerise
