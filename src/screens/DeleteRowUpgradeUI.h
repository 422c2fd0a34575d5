#pragma once

#include "screens/DraggableUpgradeUI.h"

namespace tilerise {

// The bomb button; a press on it starts dragging the bomb.
class DeleteRowUpgradeUI : public DraggableUpgradeUI {
  public:
    DeleteRowUpgradeUI(engine::ui::Button& button, engine::RoutineScheduler& scheduler);

    void DeleteRowPointerDown();

  protected:
    void PointerDown() override { DeleteRowPointerDown(); }
};

}  // namespace tilerise
