/*
 * Holds one colour and one sprite name per tile value in static lists, which constructing a bucket
 * fills and the getters read.
 */
#include "presentation/ResourceBucket.h"

#include <stdexcept>

namespace tilerise {

std::vector<engine::Color> ResourceBucket::TileColors;
std::vector<std::string> ResourceBucket::TileSprites;

// Replaces both lists for all users, so references obtained earlier from GetTileSprite must not be
// kept across it.
ResourceBucket::ResourceBucket(std::vector<engine::Color> tileColors) {
    TileColors = std::move(tileColors);
    TileSprites.clear();
    for (std::size_t i = 0; i < TileColors.size(); ++i)
        TileSprites.push_back("tile_" + std::to_string(i + 1));
}

engine::Color ResourceBucket::GetTileColor(int tileValue) {
    if (tileValue >= 1 && tileValue <= static_cast<int>(TileColors.size()))
        return TileColors[static_cast<std::size_t>(tileValue - 1)];
    return engine::Color::White();
}

const std::string& ResourceBucket::GetTileSprite(int tileValue) {
    // Checked against both lists, since they are public and can differ in length. With five
    // colours, value 5 gives "tile_5" and 6 throws.
    if (tileValue < 1 || tileValue > static_cast<int>(TileColors.size()) ||
        tileValue > static_cast<int>(TileSprites.size()))
        throw std::out_of_range("tileValue: " + std::to_string(tileValue));
    return TileSprites[static_cast<std::size_t>(tileValue - 1)];
}

}  // namespace tilerise
