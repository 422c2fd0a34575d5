/*
 * Shows a line of help that stays fully visible for a while, then fades out and is hidden. The
 * constructor adds one hidden label to the bar, and each Show rewrites that label, makes it opaque
 * and starts the fade routine over. The destructor stops the routine, which uses this object's
 * label and clock.
 */
#include "screens/BoosterHint.h"

#include "engine/Clock.h"
#include "presentation/Local.h"

namespace tilerise {

namespace {

constexpr engine::Color HintColor = engine::Color::FromRgb8(255, 236, 170);

const char* WhatItDoes(UpgradeType type) {
    switch (type) {
        case UpgradeType::PauseTime:
            return "Stop Timer holds the rising rows for a while.";
        case UpgradeType::WildCard:
            return "Wild Card raises one tile by 1.";
        case UpgradeType::DeleteRow:
            return "Bomb clears a row and keeps its highest tile.";
        case UpgradeType::ChangeCard:
            return "Swap Card swaps two tiles.";
    }
    return "";
}

constexpr const char* WhereMoreComeFrom = "Levels, the daily bonus and the shop give more.";

}  // namespace

BoosterHint::BoosterHint(engine::ui::Node& bar, engine::RoutineScheduler& scheduler)
    : routines_(scheduler) {
    line_ = &bar.Add<engine::ui::Label>("BoosterHint", "", 34.0f);
    line_->wrap = true;
    line_->color = HintColor;
    line_->active = false;
    FitTo(bar.rect.w);
}

BoosterHint::~BoosterHint() {
    routines_.StopAll();
}

void BoosterHint::FitTo(float width) {
    line_->rect = {40.0f, -Height, width - 80.0f, Height - 6.0f};
}

void BoosterHint::Show(UpgradeType type) {
    line_->text = Local::Localize(WhatItDoes(type)) + " " + Local::Localize(WhereMoreComeFrom);
    line_->color.a = 1.0f;
    line_->active = true;
    // A fade still running from an earlier call would dim and hide the new text too soon.
    routines_.Stop("Fade");
    routines_.Start(Fade(), "Fade");
}

engine::Routine BoosterHint::Fade() {
    co_await engine::Wait(ShownSeconds);
    for (float t = 0.0f; t < FadeSeconds; t += routines_.GetClock().DeltaTime()) {
        // Alpha falls linearly with the time passed: 0.3 seconds into the 0.6 second fade it is
        // 0.5.
        line_->color.a = 1.0f - t / FadeSeconds;
        co_await engine::NextFrame();
    }
    line_->active = false;
}

}  // namespace tilerise
