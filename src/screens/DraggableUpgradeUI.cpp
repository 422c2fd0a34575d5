/*
 * Turns button presses into the subclass's PointerDown and creates, moves or drops the single drag
 * image.
 */
#include "screens/DraggableUpgradeUI.h"

namespace tilerise {

DraggableUpgradeUI::DraggableUpgradeUI(engine::ui::Button& button, UpgradeType type,
                                       engine::RoutineScheduler& scheduler)
    : UpgradeUI(button, type, scheduler),
      dragImageTemplate(std::string("booster.") + UpgradeTypeName(type)) {
    // PointerDown is pure virtual here; the lambda calls it only on a press, once the subclass is
    // built.
    pointerDownSubscription_ = button.OnPointerDown.Subscribe([this] { PointerDown(); });
}

void DraggableUpgradeUI::SetDragging(bool dragging) {
    if (dragging && !curDragVisual) {
        curDragVisual = std::make_unique<DragVisual>();
        curDragVisual->sprite = dragImageTemplate;
    } else if (!dragging) {
        curDragVisual.reset();
    }
}

void DraggableUpgradeUI::SetDragging(engine::Vec2 position) {
    // Makes sure the image exists before its position is written.
    SetDragging(true);
    curDragVisual->position = position;
}

}  // namespace tilerise
