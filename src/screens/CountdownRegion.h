#pragma once

#include <functional>
#include <string>

#include "engine/Routine.h"

namespace tilerise {

// The 2-1-GO countdown shown before the board resumes.
class CountdownRegion {
  public:
    static CountdownRegion* Instance;

    explicit CountdownRegion(engine::RoutineScheduler& scheduler);
    ~CountdownRegion();
    CountdownRegion(const CountdownRegion&) = delete;
    CountdownRegion& operator=(const CountdownRegion&) = delete;

    // Restarts the countdown; `callback` runs once at its end (an earlier one never runs).
    void StartCountdown(std::function<void()> callback, float delay);
    void StopIfActive();
    bool IsActive() const { return routines_.IsRunning("Countdown"); }

    bool shown = false;
    std::string label;

  private:
    engine::Routine CountdownRoutine(std::function<void()> callback, float delay);
    engine::RoutineRunner routines_;
};

}  // namespace tilerise
