#pragma once

#include "boosters/UpgradeType.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"

namespace tilerise {

// A line of help under the booster bar for a booster with none left: what it does and where
// more come from. It shows for a few seconds, then fades.
class BoosterHint {
  public:
    static constexpr float Height = 90.0f;
    static constexpr float ShownSeconds = 3.0f;
    static constexpr float FadeSeconds = 0.6f;

    // Adds the line right under `bar`, across its width.
    BoosterHint(engine::ui::Node& bar, engine::RoutineScheduler& scheduler);
    ~BoosterHint();
    BoosterHint(const BoosterHint&) = delete;
    BoosterHint& operator=(const BoosterHint&) = delete;

    void Show(UpgradeType type);
    // The bar moved or changed its width.
    void FitTo(float width);
    const engine::ui::Label& Line() const { return *line_; }

  private:
    engine::Routine Fade();

    engine::ui::Label* line_;
    engine::RoutineRunner routines_;
};

}  // namespace tilerise
