#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "presentation/ElementTheme.h"
#include "presentation/ThemedElement.h"

namespace tilerise {

// The background of a timer bar, with a second look for while the timer is stopped.
class ThemedSliderBackground : public ThemedElement {
  public:
    struct ImageTheme : ElementTheme {
        engine::Color frozenColor = engine::Color::White();
        engine::Color unfrozenColor = engine::Color::White();
    };

    explicit ThemedSliderBackground(engine::ui::Image& image, std::vector<ImageTheme> themes = {})
        : themes(std::move(themes)), image_(image) {}

    std::vector<ImageTheme> themes;
    bool isFrozen = false;

    void SetTheme(ThemeType themeType) override;
    void SetFrozen(bool frozen);

  private:
    engine::ui::Image& image_;
};

}  // namespace tilerise
