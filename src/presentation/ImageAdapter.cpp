/*
 * Turns an aspect ratio into a sprite choice through a curve.
 */
#include "presentation/ImageAdapter.h"

#include "engine/Log.h"
#include "presentation/ScreenFitMath.h"

namespace tilerise {

void ImageAdapter::Apply(engine::ui::Image& image, float aspect) const {
    const float index = ScreenFitMath::TruncateTowardZero(spriteIndexCurve.Evaluate(aspect));
    // The negated test also rejects NaN, which would pass a plain "index < 0" check; with no
    // sprites every index is refused.
    if (!(index >= 0.0f) || index >= static_cast<float>(sprites.size())) {
        engine::Log::Error("Index out of range!");
        return;
    }
    image.sprite = sprites[static_cast<size_t>(index)];
}

}  // namespace tilerise
