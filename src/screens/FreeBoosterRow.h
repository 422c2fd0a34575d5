#pragma once

#include <memory>
#include <vector>

#include "daily/DailyVideoBooster.h"
#include "daily/TimeCtrl/TimeController.h"
#include "engine/Routine.h"
#include "engine/ui/Node.h"
#include "screens/DailyVideoButton.h"
#include "screens/ScreenParts.h"

namespace tilerise {

// "Free boosters": the four daily video boosters as a strip under the pause popup's card.
// A watched video closes the popup and the game goes on after its countdown.
class FreeBoosterRow {
  public:
    static constexpr const char* NodeName = "FreeBoosterRow";

    // Builds the strip as the last child of `region` (the pause region's group).
    FreeBoosterRow(engine::ui::Node& region, const std::vector<DailyVideoBooster*>& boosters,
                   TimeController& timers, engine::RoutineScheduler& scheduler);
    ~FreeBoosterRow();
    FreeBoosterRow(const FreeBoosterRow&) = delete;
    FreeBoosterRow& operator=(const FreeBoosterRow&) = delete;

    engine::ui::Node& Node() { return *strip_; }
    const std::vector<std::unique_ptr<DailyVideoButton>>& Buttons() const { return buttons_; }

  private:
    ScreenParts parts_;
    engine::ui::Image* strip_ = nullptr;
    std::vector<std::unique_ptr<DailyVideoButton>> buttons_;
};

}  // namespace tilerise
