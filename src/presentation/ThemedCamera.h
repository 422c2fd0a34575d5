/*
 * Ties one camera to its per-theme background colours, applied through the ThemedElement hooks.
 */
#pragma once

#include <vector>

#include "engine/Camera.h"
#include "presentation/ElementTheme.h"
#include "presentation/ThemedElement.h"

namespace tilerise {

class ThemedCamera : public ThemedElement {
  public:
    struct CameraTheme : ElementTheme {
        bool useColor = true;
        engine::Color color = engine::Color::Black();
    };

    explicit ThemedCamera(engine::Camera& cam, std::vector<CameraTheme> themes = {})
        : themes(std::move(themes)), cam_(cam) {}

    std::vector<CameraTheme> themes;
    void SetTheme(ThemeType themeType) override;

  private:
    // Held by reference, so the camera must outlive this element.
    engine::Camera& cam_;
};

}  // namespace tilerise
