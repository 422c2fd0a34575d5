#pragma once

#include "screens/DraggableUpgradeUI.h"

namespace tilerise {

// The swap-card button; a press on it starts choosing the first tile with the card image.
class ChangeCardUpgradeUI : public DraggableUpgradeUI {
  public:
    ChangeCardUpgradeUI(engine::ui::Button& button, engine::RoutineScheduler& scheduler);

    void ChangeCardPointerDown();

  protected:
    void PointerDown() override { ChangeCardPointerDown(); }
};

}  // namespace tilerise
