/*
 * Builds a draggable booster button of the wild-card type and hands its press to UpgradeControl,
 * or drops it when there is no instance.
 */
#include "screens/WildCardUpgradeUI.h"

#include "boosters/UpgradeControl.h"

namespace tilerise {

WildCardUpgradeUI::WildCardUpgradeUI(engine::ui::Button& button,
                                     engine::RoutineScheduler& scheduler)
    : DraggableUpgradeUI(button, UpgradeType::WildCard, scheduler) {}

void WildCardUpgradeUI::WildCardPointerDown() {
    if (UpgradeControl::Instance) UpgradeControl::Instance->WildCard_PointerDown();
}

}  // namespace tilerise
