/*
 * Builds the closing card and orders its three stacked labels by language. The constructor makes
 * the labels once; TutorialSetup refreshes two texts and reorders the siblings; OnShow starts a
 * routine that waits, then fires the haptic and the confetti together.
 */
#include "screens/TutorialEndRegion.h"

#include "presentation/HapticBridge.h"
#include "presentation/Local.h"
#include "screens/ConfettiCannon.h"

namespace tilerise {

TutorialEndRegion::TutorialEndRegion(engine::ui::Node& page, engine::RoutineScheduler& scheduler)
    : PopupPageRegion(page, "TutorialEndRegion"), routines_(scheduler) {
    auto& card = Card();
    auto& badge = card.Add<engine::ui::Image>("TutorialEndRegion.Tile", "tile.16");
    badge.rect = {350, 780, 200, 200};
    lines = &card.Add<engine::ui::VerticalLayoutGroup>("TutorialEndRegion.Lines");
    lines->rect = {40, 120, 820, 620};
    lines->spacing = 30.0f;
    awesomeText = &parts.Text(*lines, "TutorialEndRegion.awesomeText", {0, 0, 820, 170}, 96.0f,
                              ScreenStyle::Button);
    awesomeText->bold = true;
    tutorialCompletText =
        &parts.Text(*lines, "TutorialEndRegion.tutorialCompletText", {0, 0, 820, 150}, 58.0f);
    tutorialCompletText->bold = true;
    tutorialCompletText->wrap = true;
    nowMakeText = &parts.Caption(*lines, "TutorialEndRegion.nowMakeText", {0, 0, 820, 150},
                                 "NOW IT'S YOUR TURN!", 52.0f);
    nowMakeText->wrap = true;
    lines->Layout();
}

void TutorialEndRegion::TutorialSetup() {
    awesomeText->text = Local::Localize("AWESOME!");
    tutorialCompletText->text = Local::Localize("TUTORIAL COMPLETED");
    if (Local::currentLang == Local::Language::Korean) {
        // One move is enough: neither branch puts tutorialCompletText ahead of awesomeText, so the
        // order comes out right even after a run in another language.
        nowMakeText->SetAsLastSibling();
    } else {
        nowMakeText->SetAsFirstSibling();
        // Has to come after the line above to land on top; swapped, the hand-over line would lead.
        awesomeText->SetAsFirstSibling();
    }
    // Sibling order alone moves nothing; the group has to place the labels again.
    lines->Layout();
}

void TutorialEndRegion::OnShow() {
    routines_.Start(Celebrate(), "Celebrate");
}

engine::Routine TutorialEndRegion::Celebrate() {
    co_await engine::Wait(0.5);
    HapticBridge::Trigger(HapticMoment::CompletedLevel);
    ConfettiCannon::Shoot();
}

}  // namespace tilerise
