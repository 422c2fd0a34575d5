/*
 * Ties a draggable booster button to the swap-card type and forwards its press to the booster
 * control, if there is one.
 */
#include "screens/ChangeCardUpgradeUI.h"

#include "boosters/UpgradeControl.h"

namespace tilerise {

ChangeCardUpgradeUI::ChangeCardUpgradeUI(engine::ui::Button& button,
                                         engine::RoutineScheduler& scheduler)
    : DraggableUpgradeUI(button, UpgradeType::ChangeCard, scheduler) {}

void ChangeCardUpgradeUI::ChangeCardPointerDown() {
    if (UpgradeControl::Instance) UpgradeControl::Instance->ChangeCard_PointerDown();
}

}  // namespace tilerise
