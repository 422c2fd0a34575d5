/*
 * Lays the boosters out in one evenly spaced strip with a button object for each, and takes the
 * strip out of the region again on destruction.
 */
#include "screens/FreeBoosterRow.h"

namespace tilerise {

namespace {
constexpr float StripWidth = 900.0f;
constexpr float StripHeight = 290.0f;
constexpr float ButtonSize = 170.0f;
}  // namespace

FreeBoosterRow::FreeBoosterRow(engine::ui::Node& region,
                               const std::vector<DailyVideoBooster*>& boosters,
                               TimeController& timers, engine::RoutineScheduler& scheduler) {
    // Under the pause card, clear of the controls other features put on it.
    strip_ = &parts_.Panel(region, NodeName, {90, 150, StripWidth, StripHeight});
    auto& title = parts_.Caption(*strip_, "FreeBoosterRow.Title", {20, 222, StripWidth - 40, 60},
                                 "FREE BOOSTERS", 42.0f);
    title.bold = true;
    const float count = static_cast<float>(boosters.size());
    // Equal gaps between the buttons and at both ends. Four boosters give (900 - 680) / 5 = 44, so
    // the buttons start at 44, 258, 472 and 686, and the last ends at 856.
    const float gap = (StripWidth - count * ButtonSize) / (count + 1.0f);
    float x = gap;
    for (DailyVideoBooster* booster : boosters) {
        if (!booster) continue;
        buttons_.push_back(std::make_unique<DailyVideoButton>(
            parts_, *strip_, engine::ui::Rect{x, 34, ButtonSize, ButtonSize}, *booster, timers,
            scheduler));
        x += ButtonSize + gap;
    }
}

FreeBoosterRow::~FreeBoosterRow() {
    // The buttons go first, ending their subscriptions and routines before the nodes they write to
    // leave the tree.
    buttons_.clear();
    if (engine::ui::Node* parent = strip_->Parent()) parent->Remove(strip_);
}

}  // namespace tilerise
