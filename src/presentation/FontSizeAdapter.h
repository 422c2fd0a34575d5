#pragma once

#include "engine/Curve.h"
#include "engine/ui/Label.h"
#include "presentation/ScreenFitMath.h"

namespace tilerise {

// Sets a label's font size from the aspect ratio, in whole units.
struct FontSizeAdapter {
    engine::Curve fontSizeCurve;

    void Apply(engine::ui::Label& label, float aspect) const {
        label.fontSize = ScreenFitMath::RoundHalfEven(fontSizeCurve.Evaluate(aspect));
    }
};

}  // namespace tilerise
