/*
 * Ties one interface image to its per-theme colours and sprites, applied through the ThemedElement
 * hooks.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "presentation/ElementTheme.h"
#include "presentation/ThemedElement.h"

namespace tilerise {

class ThemedImage : public ThemedElement {
  public:
    struct ImageTheme : ElementTheme {
        bool useColor = true;
        engine::Color color = engine::Color::White();
        // On by default, so an entry that should only recolour must turn it off, or its empty
        // sprite name is applied too.
        bool useSprite = true;
        std::string sprite;
    };

    explicit ThemedImage(engine::ui::Image& image, std::vector<ImageTheme> themes = {})
        : themes(std::move(themes)), image_(image) {}

    std::vector<ImageTheme> themes;
    void SetTheme(ThemeType themeType) override;

  private:
    engine::ui::Image& image_;
};

}  // namespace tilerise
