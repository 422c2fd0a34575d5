#pragma once

#include "screens/DraggableUpgradeUI.h"

namespace tilerise {

// The wild-card button; a press on it starts dragging the +1 card.
class WildCardUpgradeUI : public DraggableUpgradeUI {
  public:
    WildCardUpgradeUI(engine::ui::Button& button, engine::RoutineScheduler& scheduler);

    void WildCardPointerDown();

  protected:
    void PointerDown() override { WildCardPointerDown(); }
};

}  // namespace tilerise
