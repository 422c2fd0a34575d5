#pragma once

#include "engine/Color.h"

namespace tilerise {

// The start colours of a particle effect: each particle is born with a colour between the two.
// How the effect picks inside the range is its own business.
struct ParticleColorRange {
    engine::Color minColor = engine::Color::White();
    engine::Color maxColor = engine::Color::White();
};

}  // namespace tilerise
