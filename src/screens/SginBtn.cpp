/*
 * Adds a dot to a button and makes the button swell once whenever an observed count arrives above
 * zero. Start subscribes, OnDoubleRefresh sets the dot and restarts or ends the routine, and Pulse
 * feeds frame time to the clip that scales the button.
 */
#include "screens/SginBtn.h"

#include <cmath>

#include "engine/Clock.h"

namespace tilerise {

namespace {
constexpr float PulseSeconds = 1.2f;
constexpr float DotSize = 44.0f;
}  // namespace

SginBtn::SginBtn(engine::ui::Button& button, engine::RoutineScheduler& scheduler)
    : button_(button), scheduler_(scheduler), routines_(scheduler) {
    notify = &button.Add<engine::ui::Image>(button.Name() + ".notify");
    // Three quarters of the dot lie inside the button on each axis: on a 400 by 120 button it
    // starts at 367, 87 and sticks out by 11.
    notify->rect = {button.rect.w - DotSize * 0.75f, button.rect.h - DotSize * 0.75f, DotSize,
                    DotSize};
    notify->color = engine::Color::FromRgb8(226, 58, 52);
    notify->cornerRadius = DotSize * 0.5f;
    notify->active = false;
    sginBtn.AddClip(PulseClip, PulseSeconds, [this](float t) {
        // A slow breath, so the button asks for a tap without shouting.
        const float k = 0.5f - 0.5f * std::cos(t / PulseSeconds * 6.2831853f);
        button_.scale = 1.0f + 0.07f * k;
    });
}

SginBtn::~SginBtn() {
    routines_.StopAll();
}

void SginBtn::Start(engine::ObservableInt& doubleRefresh) {
    subscription_ = doubleRefresh.Subscribe([this](int value) { OnDoubleRefresh(value); });
}

void SginBtn::OnDoubleRefresh(int value) {
    pulsing_ = value > 0;
    notify->active = value > 0;
    if (pulsing_) {
        // The running breath is stopped first, so two routines never advance the same clip at
        // double speed.
        routines_.Stop("Pulse");
        routines_.Start(Pulse(), "Pulse");
    } else {
        routines_.Stop("Pulse");
        sginBtn.Stop();
        // The clip may have been cut off in mid-breath, so the size is put back by hand.
        button_.scale = 1.0f;
    }
}

engine::Routine SginBtn::Pulse() {
    // One breath for each new value; the dot stays. A settled start screen then rests.
    sginBtn.Play(PulseClip);
    while (sginBtn.IsPlaying()) {
        co_await engine::NextFrame();
        sginBtn.Update(scheduler_.GetClock().DeltaTime());
    }
}

}  // namespace tilerise
