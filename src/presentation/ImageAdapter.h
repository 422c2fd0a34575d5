#pragma once

#include <string>
#include <vector>

#include "engine/Curve.h"
#include "engine/ui/Image.h"

namespace tilerise {

// Picks one of several sprites for an image by the aspect ratio. An index outside the list
// is logged as an error and the image keeps its sprite.
struct ImageAdapter {
    std::vector<std::string> sprites;
    engine::Curve spriteIndexCurve;

    void Apply(engine::ui::Image& image, float aspect) const;
};

}  // namespace tilerise
