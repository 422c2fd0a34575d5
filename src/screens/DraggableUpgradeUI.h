#pragma once

#include <memory>
#include <string>

#include "screens/UpgradeUI.h"

namespace tilerise {

// A booster button whose booster is dragged onto the board: it owns the one image that
// follows the finger while the drag is on.
class DraggableUpgradeUI : public UpgradeUI {
  public:
    // The image made from the template, at a world position; the window draws it.
    struct DragVisual {
        std::string sprite;
        engine::Vec2 position;
    };

    DraggableUpgradeUI(engine::ui::Button& button, UpgradeType type,
                       engine::RoutineScheduler& scheduler);

    // The sprite the drag image is made from.
    std::string dragImageTemplate;
    std::unique_ptr<DragVisual> curDragVisual;

    void SetDragging(bool dragging);
    void SetDragging(engine::Vec2 position);
    bool IsDragging() const { return curDragVisual != nullptr; }

  protected:
    // The press on the button, forwarded to the booster control.
    virtual void PointerDown() = 0;

  private:
    engine::Subscription pointerDownSubscription_;
};

}  // namespace tilerise
