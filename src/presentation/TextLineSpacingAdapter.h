#pragma once

#include "engine/Curve.h"
#include "engine/ui/Label.h"

namespace tilerise {

// Sets a text label's line spacing (a multiple of the font's own) from the aspect ratio.
struct TextLineSpacingAdapter {
    engine::Curve spacingCurve;

    void Apply(engine::ui::Label& label, float aspect) const {
        label.lineSpacing = spacingCurve.Evaluate(aspect);
    }
};

}  // namespace tilerise
