#pragma once

#include <optional>

#include "engine/Routine.h"
#include "screens/ScreenParts.h"

namespace tilerise {

class SplashScreenUI;

// A short boot splash that can stand before the start screen: the title fades in, its line
// a second later, and after a second the start screen takes over. The game opens on the
// consent page instead, so nothing builds one by default.
class GameSplashScreen {
  public:
    GameSplashScreen(engine::RoutineScheduler& scheduler, engine::ui::Node& parent,
                     SplashScreenUI* splashScreen);
    ~GameSplashScreen();
    GameSplashScreen(const GameSplashScreen&) = delete;
    GameSplashScreen& operator=(const GameSplashScreen&) = delete;

    // The first run.
    void Start();
    void Update(float dt);
    void FadeIn(bool instant, std::optional<float> speed = std::nullopt);
    void FadeOut(bool instant, std::optional<float> speed = std::nullopt);

    engine::ui::FadeGroup* cGroup;
    engine::ui::FadeGroup* text;
    SplashScreenUI* splashScreen;
    float targetAlpha = 1.0f;
    float textTargetAlpha = 0.0f;
    float defaultFadeOutSpeed = 2.0f;
    float defaultFadeInSpeed = 3.0f;
    float currentFadeSpeed = 3.0f;

  private:
    engine::Routine HandOver();
    engine::Routine ShowText();

    engine::RoutineRunner routines_;
    ScreenParts parts_;
};

}  // namespace tilerise
