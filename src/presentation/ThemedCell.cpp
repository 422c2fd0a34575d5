/*
 * Finds a tile's look by theme and tile value and hands it to the tile, both on theme changes and
 * through UpdateAppearance.
 */
#include "presentation/ThemedCell.h"

#include "presentation/ThemeManager.h"

namespace tilerise {

const TileSprite* ThemedCell::CellTheme::GetSprite(int tileValue) const {
    // Tile values count from 1: value 1 reads entry 0, and 0 is refused.
    if (tileValue < 1 || tileValue > static_cast<int>(sprites.size())) {
        engine::Log::Error("Index out of range!");
        return nullptr;
    }
    return &sprites[tileValue - 1];
}

void ThemedCell::SetTheme(ThemeType themeType) {
    const CellTheme* theme = CustomExtensions::TargetOrAny(themes, themeType, true);
    if (!theme || !theme->useSprite) return;
    if (const TileSprite* sprite = theme->GetSprite(cell_.TileValue())) cell_.SetSprite(*sprite);
}

void ThemedCell::UpdateAppearance() {
    SetTheme(ThemeManager::CurrentThemeType);
}

}  // namespace tilerise
