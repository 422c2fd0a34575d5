#pragma once

#include <vector>

#include "presentation/ElementTheme.h"
#include "presentation/ThemedElement.h"
#include "presentation/TileSprite.h"

namespace tilerise {

class ThemedCell : public ThemedElement {
  public:
    struct CellTheme : ElementTheme {
        bool useSprite = true;
        std::vector<TileSprite> sprites;  // entry i is the look of tile value i + 1
        // The look of a tile value; null (and "Index out of range!" logged) outside the list.
        const TileSprite* GetSprite(int tileValue) const;
    };

    explicit ThemedCell(CellSpriteTarget& cell, std::vector<CellTheme> themes = {})
        : themes(std::move(themes)), cell_(cell) {}

    std::vector<CellTheme> themes;

    void SetTheme(ThemeType themeType) override;
    // The tile calls it after its value changes.
    void UpdateAppearance();

  private:
    CellSpriteTarget& cell_;
};

}  // namespace tilerise
