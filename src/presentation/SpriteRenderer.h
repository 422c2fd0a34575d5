#pragma once

#include <string>

#include "engine/Color.h"

namespace tilerise {

// A picture placed in the world (not in the interface tree): a tint and the name of the
// procedural art the window draws for it.
struct SpriteRenderer {
    engine::Color color = engine::Color::White();
    std::string sprite;
};

}  // namespace tilerise
