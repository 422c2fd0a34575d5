#pragma once

#include "engine/Color.h"

namespace tilerise {

// The look of one tile value: tiles are drawn in code as a rounded square in `fill` with the
// number in `ink`.
struct TileSprite {
    engine::Color fill = engine::Color::White();
    engine::Color ink = engine::Color::Black();
    bool operator==(const TileSprite&) const = default;
};

// What a themed tile needs from the tile it dresses.
class CellSpriteTarget {
  public:
    virtual ~CellSpriteTarget() = default;
    virtual int TileValue() const = 0;
    virtual void SetSprite(const TileSprite& sprite) = 0;
};

}  // namespace tilerise
