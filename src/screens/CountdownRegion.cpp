/*
 * Shows 2, 1 and GO for 0.3 seconds each, then hands control back through a callback.
 * StartCountdown ends any run in progress and starts a routine named "Countdown", the name by
 * which StopIfActive finds it again. The shown flag and label text are kept even before Build has
 * made the nodes that display them.
 */
#include "screens/CountdownRegion.h"

#include "engine/Log.h"
#include "presentation/HapticBridge.h"
#include "presentation/Local.h"
#include "screens/ScreenParts.h"

namespace tilerise {

CountdownRegion* CountdownRegion::Instance = nullptr;

CountdownRegion::CountdownRegion(engine::RoutineScheduler& scheduler) : routines_(scheduler) {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        // A second region logs the error and leaves Instance with the first; its destructor then
        // leaves Instance alone too.
        return;
    }
    Instance = this;
}

CountdownRegion::~CountdownRegion() {
    // The routine writes to the label, so it ends before the nodes are removed.
    routines_.StopAll();
    if (cGroup && cGroup->Parent()) cGroup->Parent()->Remove(cGroup);
    if (Instance == this) Instance = nullptr;
}

void CountdownRegion::Build(engine::ui::Node& parent) {
    cGroup = &parent.Add<engine::ui::FadeGroup>("CountdownRegion");
    cGroup->rect = {0, 0, 1080, 1920};
    countdownLabel =
        &cGroup->Add<engine::ui::Label>("CountdownRegion.countdownLabel", std::string{}, 260.0f);
    countdownLabel->rect = {0, 760, 1080, 400};
    countdownLabel->bold = true;
    SetShown(false);
}

void CountdownRegion::FitTo(const engine::ui::Rect& screen) {
    if (cGroup) cGroup->rect = screen;
}

void CountdownRegion::SetShown(bool show) {
    shown = show;
    if (cGroup) cGroup->SetShown(show);
}

void CountdownRegion::SetLabel(std::string text) {
    label = std::move(text);
    if (countdownLabel) countdownLabel->text = label;
}

void CountdownRegion::StartCountdown(std::function<void()> callback, float delay) {
    StopIfActive();
    routines_.Start(CountdownRoutine(std::move(callback), delay), "Countdown");
}

void CountdownRegion::StopIfActive() {
    routines_.Stop("Countdown");
    SetShown(false);
}

engine::Routine CountdownRegion::CountdownRoutine(std::function<void()> callback, float delay) {
    SetLabel({});
    if (delay > 0.0f) co_await engine::Wait(delay);
    SetShown(true);
    for (std::string step : {std::string("2"), std::string("1"), Local::Localize("GO")}) {
        SetLabel(std::move(step));
        HapticBridge::Trigger(HapticMoment::AfterPauseCountdown);
        co_await engine::Wait(0.3);
    }
    // Runs while GO is still showing; with a delay of 0.5 that is about 0.5 + 3 × 0.3 = 1.4
    // seconds after the start.
    if (callback) callback();
    SetShown(false);
}

}  // namespace tilerise
