#include "screens/CountdownRegion.h"

#include "engine/Log.h"
#include "presentation/HapticBridge.h"

namespace tilerise {

CountdownRegion* CountdownRegion::Instance = nullptr;

CountdownRegion::CountdownRegion(engine::RoutineScheduler& scheduler) : routines_(scheduler) {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

CountdownRegion::~CountdownRegion() {
    if (Instance == this) Instance = nullptr;
}

void CountdownRegion::StartCountdown(std::function<void()> callback, float delay) {
    StopIfActive();
    routines_.Start(CountdownRoutine(std::move(callback), delay), "Countdown");
}

void CountdownRegion::StopIfActive() {
    routines_.Stop("Countdown");
    shown = false;
}

engine::Routine CountdownRegion::CountdownRoutine(std::function<void()> callback, float delay) {
    label.clear();
    if (delay > 0.0f) co_await engine::Wait(delay);
    shown = true;
    for (const char* step : {"2", "1", "GO"}) {
        label = step;
        HapticBridge::Trigger(HapticMoment::AfterPauseCountdown);
        co_await engine::Wait(0.3);
    }
    if (callback) callback();
    shown = false;
}

}  // namespace tilerise
