/*
 * Shows either a gained reward or the news of a new best score on one card. SetUp picks the face
 * and must run before OnShow, whose plus-one goes by the booster stored there. CloseBTN_OnClick
 * then leads back to the shop, or closes the popup and lets a game in play go on.
 */
#include "screens/NewsRegion.h"

#include "board/Board.h"
#include "presentation/Local.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"

namespace tilerise {

NewsRegion::NewsRegion(engine::ui::Node& page, engine::RoutineScheduler& scheduler)
    : PopupPageRegion(page, "NewsRegion"), routines_(scheduler) {
    auto& card = Card();
    congratsText = &parts.Text(card, "NewsRegion.congratsText", {0, 880, 900, 100}, 60.0f);
    congratsText->bold = true;
    visuals.Build(parts, card, "NewsRegion", {280, 480, 340, 340});
    rewardTitleLabel = &parts.Text(card, "NewsRegion.rewardTitleLabel", {0, 360, 900, 100}, 68.0f);
    rewardTitleLabel->bold = true;
    // This text shares its place with the picture: the label spans 560 to 760 in height, the
    // picture 480 to 820. SetUp therefore fills one and empties the other.
    rewardExplanationLabel =
        &parts.Text(card, "NewsRegion.rewardExplanationLabel", {50, 560, 800, 200}, 72.0f);
    rewardExplanationLabel->bold = true;
    rewardExplanationLabel->wrap = true;
    parts.Button(card, "NewsRegion.CloseBTN_OnClick", {200, 80, 500, 140}, "CLOSE",
                 [this] { CloseBTN_OnClick(); });
}

NewsRegion::~NewsRegion() {
    routines_.StopAll();
}

void NewsRegion::SetUp(std::optional<LevelsControl::LevelReward> reward) {
    targetUpgradeReward.reset();
    // A reward without a picture is shown as the best-score news too, and no booster is kept for
    // it.
    if (!reward || !visuals.VisualFor(*reward)) {
        rewardTitleLabel->text.clear();
        congratsText->text.clear();
        rewardExplanationLabel->text = Local::Localize("获得新的最高分");
        SetUpgradeVisual(nullptr);
        return;
    }
    rewardTitleLabel->text = Local::Localize(LevelRewardTitle(*reward));
    congratsText->text = Local::Localize("恭喜获得");
    rewardExplanationLabel->text.clear();
    SetUpgradeVisual(visuals.VisualFor(*reward));
    targetUpgradeReward = LevelsControl::BoosterOf(*reward);
}

void NewsRegion::SetUpgradeVisual(engine::ui::Node* targetVisual) {
    visuals.Show(targetVisual);
}

void NewsRegion::OnShow() {
    // A board that is already paused is left as it is.
    if (Board::Instance && !Board::Instance->IsPaused()) Board::Instance->timerGoing = false;
    routines_.Start(OnShowRoutine(), "OnShowRoutine");
}

engine::Routine NewsRegion::OnShowRoutine() {
    // Over the start screen the booster bar is out of sight: nothing to fly to.
    const bool barInSight = !(MainUI::Instance && MainUI::Instance->ShowingSplashScren());
    return PlusOneThenConfetti(visuals, barInSight ? targetUpgradeReward : std::nullopt);
}

void NewsRegion::CloseBTN_OnClick() {
    PopupPage* page = PopupPage::Instance;
    if (!page) return;
    if (returnToShop) {
        // Cleared first, so the next close takes the normal path. Going back to the shop does not
        // set the board running.
        returnToShop = false;
        page->ShowShopPopup();
        return;
    }
    page->NewsRegion_Close();
    if (MainUI::Instance && MainUI::Instance->isPlaying && Board::Instance)
        Board::Instance->CountdownAndUnPause(0.0f);
}

}  // namespace tilerise
