#pragma once

#include <memory>

#include "boosters/ChangeCardUpgradeUI.h"
#include "boosters/DeleteRowUpgradeUI.h"
#include "boosters/UpgradeUI.h"
#include "boosters/WildCardUpgradeUI.h"
#include "engine/Routine.h"
#include "engine/ui/Node.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiTree.h"

namespace tilerise {

// The row of four booster buttons under the board, as nodes of the interface tree named
// "TimePauseUI", "WildCardUI", "DeleteRowUI" and "ChangeCardUI". It hands the buttons to the
// HUD and the stop-timer's seconds label to the booster control, and takes them back when it
// goes.
class BoosterBar {
  public:
    static constexpr const char* NodeName = "BoosterBar";

    // Adds the bar at the top level of `tree`, `rect` in interface units.
    BoosterBar(engine::ui::UiTree& tree, engine::ui::Rect rect,
               engine::RoutineScheduler& scheduler);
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

  private:
    engine::ui::UiTree& tree_;
    engine::ui::Node* node_ = nullptr;
    engine::ui::Label* freezeTimeText_ = nullptr;
    std::unique_ptr<UpgradeUI> timePauseUI_;
    std::unique_ptr<WildCardUpgradeUI> wildCardUI_;
    std::unique_ptr<DeleteRowUpgradeUI> deleteRowUI_;
    std::unique_ptr<ChangeCardUpgradeUI> changeCardUI_;
};

}  // namespace tilerise
