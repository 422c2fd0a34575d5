/*
 * Hands a press on the button to the shared UpgradeControl, which takes over from there; while no
 * such instance exists the press does nothing.
 */
#include "screens/DeleteRowUpgradeUI.h"

#include "boosters/UpgradeControl.h"

namespace tilerise {

DeleteRowUpgradeUI::DeleteRowUpgradeUI(engine::ui::Button& button,
                                       engine::RoutineScheduler& scheduler)
    : DraggableUpgradeUI(button, UpgradeType::DeleteRow, scheduler) {}

void DeleteRowUpgradeUI::DeleteRowPointerDown() {
    if (UpgradeControl::Instance) UpgradeControl::Instance->DeleteRow_PointerDown();
}

}  // namespace tilerise
