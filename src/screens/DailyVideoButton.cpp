/*
 * Builds the nodes for one booster button and keeps them in step with the booster's state. The
 * constructor lays out glow, picture, cover, badge and time label, then subscribes to the
 * booster's two flags and to its cool-down. A change of the press flag or of the cool-down leads
 * to Refresh, which works out cover and time anew; the effect flag leads to SetVideoFx, which
 * starts or stops the routine that plays the glow clip.
 */
#include "screens/DailyVideoButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Clock.h"

namespace tilerise {

namespace {
constexpr float VideoFxSeconds = 1.0f;
constexpr engine::Color GlowColor = engine::Color::FromRgb8(255, 210, 80);
}  // namespace

DailyVideoButton::DailyVideoButton(ScreenParts& parts, engine::ui::Node& parent,
                                   engine::ui::Rect rect, DailyVideoBooster& booster,
                                   TimeController& timers, engine::RoutineScheduler& scheduler)
    : booster_(booster), timers_(timers), scheduler_(scheduler), routines_(scheduler) {
    const std::string name = booster.GetKind().name;
    // The glow lies behind the button and reaches a little beyond it.
    glow = &parts.Panel(parent, name + ".Glow",
                        {rect.x - 14, rect.y - 14, rect.w + 28, rect.h + 28}, GlowColor, 44.0f);
    glow->active = false;
    video = &parts.Button(parent, name + ".OnClick", rect, "", [this] { OnClick(); });
    // The button's own plate is the booster picture's.
    if (engine::ui::Node* plate = video->Find(name + ".OnClick.Image")) plate->active = false;
    auto& icon = video->Add<engine::ui::Image>(
        name + ".Icon", std::string("booster.") + UpgradeTypeName(booster.GetKind().booster));
    icon.rect = {0, 0, rect.w, rect.h};
    // Added after the icon but before the badge and the time label, so it dims the picture while
    // those two stay readable on top.
    cover = &video->Add<engine::ui::Image>(name + ".Cover");
    cover->rect = {0, 0, rect.w, rect.h};
    cover->color = engine::Color::FromRgb8(20, 22, 40, 170);
    cover->cornerRadius = 32.0f;
    cover->fillMethod = engine::ui::FillMethod::Vertical;
    auto& badge = parts.Panel(*video, name + ".Badge", {rect.w - 70, rect.h - 50, 84, 60},
                              ScreenStyle::Button, 24.0f);
    auto& plusOne =
        parts.Text(badge, name + ".Badge.Label", {0, 0, 84, 60}, 36.0f, ScreenStyle::ButtonText);
    plusOne.text = "+1";
    plusOne.bold = true;
    timeLeft = &parts.Text(*video, name + ".TimeLeft", {0, rect.h * 0.5f - 30, rect.w, 60}, 38.0f,
                           engine::Color::White());
    timeLeft->bold = true;

    ani.AddClip(DailyVideoBooster::VideoFxClip, VideoFxSeconds, [this](float t) {
        // One full cosine wave: k is 0 at t = 0, 1 at 0.5 s and 0 again at 1 s. The glow's alpha
        // therefore runs 0.25, 0.85, 0.25 and the scale 1.0, 1.05, 1.0, ending where it began.
        const float k = 0.5f - 0.5f * std::cos(t / VideoFxSeconds * 6.2831853f);
        glow->color.a = 0.25f + 0.6f * k;
        video->scale = 1.0f + 0.05f * k;
    });

    // May be null, so both the subscription below and Refresh check it; without a countdown the
    // button counts as not cooling.
    cooldown_ = timers.GetCountdown(booster.GetKind().cooldownKey);
    subscriptions_.push_back(booster.interactable.Subscribe([this](bool on) {
        // Set before Refresh, which reads this flag to decide on the cover.
        video->interactable = on;
        Refresh();
    }));
    subscriptions_.push_back(booster.videoFx.Subscribe([this](bool on) { SetVideoFx(on); }));
    if (cooldown_) subscriptions_.push_back(cooldown_->Subscribe([this](float) { Refresh(); }));
}

DailyVideoButton::~DailyVideoButton() {
    // The callbacks and the routine hold this object, so both end before its members go.
    subscriptions_.clear();
    routines_.StopAll();
}

void DailyVideoButton::Refresh() {
    // A running cool-down drains from the top; an off button without one has used up today's
    // allowance and is covered whole.
    const float seconds = cooldown_ ? cooldown_->Value() : 0.0f;
    const bool cooling = seconds > 0.0f;
    cover->active = cooling || !video->interactable;
    cover->fillAmount = 1.0f;
    if (cooling) {
        const float full = timers_.GetCountdownDefaultValue(booster_.GetKind().cooldownKey);
        // With 30 s left of 120 the cover fills a quarter. A default of zero skips the division
        // and leaves the cover whole.
        if (full > 0.0f) cover->fillAmount = std::clamp(seconds / full, 0.0f, 1.0f);
    }
    timeLeft->active = cooling;
    if (cooling) timeLeft->text = TimeController::GetCountdownStr(seconds);
}

void DailyVideoButton::SetVideoFx(bool on) {
    videoFx_ = on;
    glow->active = on;
    if (on) {
        // A repeated "on" during the swell must not start a second routine on the same clip.
        if (!routines_.IsRunning("VideoFx")) routines_.Start(PlayVideoFx(), "VideoFx");
    } else {
        routines_.Stop("VideoFx");
        ani.Stop();
        // Stopping midway could leave the button enlarged by up to 5 percent.
        video->scale = 1.0f;
    }
}

engine::Routine DailyVideoButton::PlayVideoFx() {
    // The glow swells once as the button comes on and then stays, so a settled pause popup
    // rests.
    ani.Play(DailyVideoBooster::VideoFxClip);
    // The routine advances the clip itself, one frame's time per pass, and ends with the clip or
    // when the effect is switched off.
    while (videoFx_ && ani.IsPlaying()) {
        co_await engine::NextFrame();
        ani.Update(scheduler_.GetClock().DeltaTime());
    }
}

}  // namespace tilerise
