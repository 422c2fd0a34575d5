#pragma once

#include <memory>
#include <vector>

#include "boosters/UpgradeControl.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/Node.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiTree.h"
#include "screens/BoosterHint.h"
#include "screens/ButtonFeedback.h"
#include "screens/ChangeCardUpgradeUI.h"
#include "screens/DeleteRowUpgradeUI.h"
#include "screens/UpgradeUI.h"
#include "screens/WildCardUpgradeUI.h"

namespace tilerise {

// The row of four booster buttons under the board, as nodes of the interface tree named
// "TimePauseUI", "WildCardUI", "DeleteRowUI" and "ChangeCardUI". The buttons show what the
// booster control reports; the bar hands them to the HUD and the stop-timer's seconds label
// to the control, and takes them back when it goes.
class BoosterBar {
  public:
    static constexpr const char* NodeName = "BoosterBar";

    // Adds the bar at the top level of `tree`, `rect` in interface units.
    BoosterBar(engine::ui::UiTree& tree, engine::ui::Rect rect, engine::RoutineScheduler& scheduler,
               UpgradeControl& control);
    ~BoosterBar();
    BoosterBar(const BoosterBar&) = delete;
    BoosterBar& operator=(const BoosterBar&) = delete;

    // The strip along the bottom of a screen `width` units wide, where the window's layout
    // also puts it.
    static engine::ui::Rect DefaultRect(float width) {
        return {(width - 1080.0f) * 0.5f, 0.0f, 1080.0f, 240.0f};
    }
    // Moves the bar (a window of another shape); the buttons keep their places inside it.
    void SetRect(engine::ui::Rect rect);

    engine::ui::Node& Node() { return *node_; }
    UpgradeUI& TimePause() { return *timePauseUI_; }
    WildCardUpgradeUI& WildCard() { return *wildCardUI_; }
    DeleteRowUpgradeUI& DeleteRow() { return *deleteRowUI_; }
    ChangeCardUpgradeUI& ChangeCard() { return *changeCardUI_; }
    engine::ui::Label& FreezeTimeText() { return *freezeTimeText_; }
    const BoosterHint& Hint() const { return *hint_; }

    UpgradeUI& Button(UpgradeType type);
    // The button of a booster that is dragged onto the board; none for the stop-timer.
    DraggableUpgradeUI* DraggableButton(UpgradeType type);

  private:
    void Follow(UpgradeControl& control);

    engine::ui::UiTree& tree_;
    UpgradeControl& control_;
    std::vector<engine::Subscription> subscriptions_;
    ButtonFeedback feedback_;
    engine::ui::Node* node_ = nullptr;
    engine::ui::Label* freezeTimeText_ = nullptr;
    std::unique_ptr<UpgradeUI> timePauseUI_;
    std::unique_ptr<WildCardUpgradeUI> wildCardUI_;
    std::unique_ptr<DeleteRowUpgradeUI> deleteRowUI_;
    std::unique_ptr<ChangeCardUpgradeUI> changeCardUI_;
    std::unique_ptr<BoosterHint> hint_;
};

}  // namespace tilerise
