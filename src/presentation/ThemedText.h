/*
 * Ties one label to its per-theme text colours, applied through the ThemedElement hooks.
 */
#pragma once

#include <vector>

#include "engine/ui/Label.h"
#include "presentation/ElementTheme.h"
#include "presentation/ThemedElement.h"

namespace tilerise {

class ThemedText : public ThemedElement {
  public:
    struct TextTheme : ElementTheme {
        bool useColor = true;
        engine::Color color = engine::Color::White();
    };

    explicit ThemedText(engine::ui::Label& text, std::vector<TextTheme> themes = {})
        : themes(std::move(themes)), text_(text) {}

    std::vector<TextTheme> themes;
    void SetTheme(ThemeType themeType) override;

  private:
    // Held by reference, so the label must outlive this element.
    engine::ui::Label& text_;
};

}  // namespace tilerise
