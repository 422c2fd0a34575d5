#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"

namespace tilerise {

// The per-value tile colours and sprites, shared read-only by all code. Entry i of each list
// belongs to tile value i + 1.
class ResourceBucket {
  public:
    // Copies the lists into the shared statics; sprites are named "tile_1" … one per colour.
    explicit ResourceBucket(std::vector<engine::Color> tileColors);

    static std::vector<engine::Color> TileColors;
    static std::vector<std::string> TileSprites;

    // White for a value outside the list.
    static engine::Color GetTileColor(int tileValue);
    // Throws std::out_of_range for a value below 1 or beyond the colour list.
    static const std::string& GetTileSprite(int tileValue);
};

}  // namespace tilerise
