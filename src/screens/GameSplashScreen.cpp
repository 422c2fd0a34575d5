/*
 * Shows a full-screen title that fades in and, after a second, gives way to the splash screen it
 * was handed. The constructor builds everything transparent, Start sets the fade and the timed
 * routines going, and Update must run each frame for any opacity to change.
 */
#include "screens/GameSplashScreen.h"

#include "screens/SplashScreenUI.h"

namespace tilerise {

GameSplashScreen::GameSplashScreen(engine::RoutineScheduler& scheduler, engine::ui::Node& parent,
                                   SplashScreenUI* splashScreen_)
    : splashScreen(splashScreen_), routines_(scheduler) {
    cGroup = &parts_.Group(parent, "GameSplashScreen", {0, 0, 1080, 1920});
    auto& background = parts_.Panel(*cGroup, "GameSplashScreen.Background", {0, 0, 1080, 1920},
                                    engine::Color::FromRgb8(38, 36, 52), 0.0f);
    // The background covers the whole screen and takes pointer hits, so presses do not reach what
    // lies beneath it.
    background.raycastTarget = true;
    auto& title = parts_.Text(*cGroup, "GameSplashScreen.Title", {0, 900, 1080, 220}, 150.0f,
                              engine::Color::FromRgb8(250, 220, 120));
    title.text = "TILERISE";
    title.bold = true;
    text = &parts_.Group(*cGroup, "GameSplashScreen.text", {0, 0, 1080, 1920});
    // Language-neutral: equal tiles merge into the next value.
    auto& line = parts_.Text(*text, "GameSplashScreen.text.Label", {0, 760, 1080, 100}, 64.0f,
                             engine::Color::FromRgb8(220, 216, 230));
    line.text = "1 + 1 = 2";
    text->alpha = 0.0f;
    cGroup->alpha = 0.0f;
}

GameSplashScreen::~GameSplashScreen() {
    // The routines write to this object and its nodes, so they stop before the group is removed.
    routines_.StopAll();
    if (engine::ui::Node* parent = cGroup->Parent()) parent->Remove(cGroup);
}

void GameSplashScreen::Start() {
    routines_.Start(HandOver(), "HandOver");
    FadeIn(false, defaultFadeInSpeed);
    routines_.Start(ShowText(), "ShowText");
}

engine::Routine GameSplashScreen::HandOver() {
    co_await engine::Wait(1.0);
    // Hidden by switching the group off, not by fading. Without a splash screen the title still
    // goes, and nothing follows it.
    cGroup->active = false;
    if (splashScreen) splashScreen->ShowSplashScreen();
}

engine::Routine GameSplashScreen::ShowText() {
    co_await engine::Wait(1.0);
    textTargetAlpha = 1.0f;
}

void GameSplashScreen::Update(float dt) {
    // Title group and text have separate targets but share one speed, so a speed given to FadeIn
    // or FadeOut also sets the pace of the text.
    cGroup->FadeTowards(targetAlpha, currentFadeSpeed, dt);
    text->FadeTowards(textTargetAlpha, currentFadeSpeed, dt);
}

void GameSplashScreen::FadeIn(bool instant, std::optional<float> speed) {
    currentFadeSpeed = speed.value_or(defaultFadeInSpeed);
    // Only the target changes unless instant is set; the text's own target is left alone.
    targetAlpha = 1.0f;
    if (instant) cGroup->alpha = 1.0f;
}

void GameSplashScreen::FadeOut(bool instant, std::optional<float> speed) {
    currentFadeSpeed = speed.value_or(defaultFadeOutSpeed);
    targetAlpha = 0.0f;
    if (instant) cGroup->alpha = 0.0f;
}

}  // namespace tilerise
