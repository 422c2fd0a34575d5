#pragma once

#include <string>
#include <vector>

#include "presentation/ElementTheme.h"
#include "presentation/SpriteRenderer.h"
#include "presentation/ThemedElement.h"

namespace tilerise {

// Applies the current theme as soon as it is made, before its first frame, so a world picture
// created mid-game never shows an untinted frame.
class ThemedSpriteRenderer : public ThemedElement {
  public:
    struct SpriteRendererTheme : ElementTheme {
        bool useColor = true;
        engine::Color color = engine::Color::White();
        bool useSprite = false;
        std::string sprite;
    };

    ThemedSpriteRenderer(SpriteRenderer& sr, std::vector<SpriteRendererTheme> themes);

    std::vector<SpriteRendererTheme> themes;
    void SetTheme(ThemeType themeType) override;

  private:
    SpriteRenderer& sr_;
};

}  // namespace tilerise
