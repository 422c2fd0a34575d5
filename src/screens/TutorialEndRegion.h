#pragma once

#include "engine/Routine.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/PopupPageRegion.h"

namespace tilerise {

// The popup that closes a tutorial: "AWESOME!", "TUTORIAL COMPLETED" and the line that hands
// the board to the player, stacked in an order that reads right in the player's language,
// with confetti.
class TutorialEndRegion : public PopupPageRegion {
  public:
    TutorialEndRegion(engine::ui::Node& page, engine::RoutineScheduler& scheduler);

    // The texts in the current language, and their order: Korean puts the hand-over line
    // last, the others begin "AWESOME!" and the hand-over line.
    void TutorialSetup();
    // Run by the popup page when the region shows: confetti half a second later.
    void OnShow();

    engine::ui::Label* awesomeText;
    engine::ui::Label* tutorialCompletText;
    engine::ui::Label* nowMakeText;
    // Holds the three labels, top to bottom in sibling order.
    engine::ui::VerticalLayoutGroup* lines;

  private:
    engine::Routine Celebrate();

    engine::RoutineRunner routines_;
};

}  // namespace tilerise
