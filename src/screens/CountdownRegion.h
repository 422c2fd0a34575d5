#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"

namespace tilerise {

// The 2-1-GO countdown shown before the board resumes.
class CountdownRegion {
  public:
    static CountdownRegion* Instance;

    explicit CountdownRegion(engine::RoutineScheduler& scheduler);
    ~CountdownRegion();
    CountdownRegion(const CountdownRegion&) = delete;
    CountdownRegion& operator=(const CountdownRegion&) = delete;

    // Builds the region's fade group and label, hidden, as the last child of `parent`.
    void Build(engine::ui::Node& parent);

    // Puts the region where the reference screen stands.
    void FitTo(const engine::ui::Rect& screen);
    // Restarts the countdown; `callback` runs once at its end (an earlier one never runs).
    void StartCountdown(std::function<void()> callback, float delay);
    // Stops the running countdown and hides the region.
    void StopIfActive();
    bool IsActive() const { return routines_.IsRunning("Countdown"); }

    bool shown = false;
    std::string label;
    engine::ui::FadeGroup* cGroup = nullptr;
    engine::ui::Label* countdownLabel = nullptr;

  private:
    engine::Routine CountdownRoutine(std::function<void()> callback, float delay);
    void SetShown(bool show);
    void SetLabel(std::string text);
    engine::RoutineRunner routines_;
};

}  // namespace tilerise
