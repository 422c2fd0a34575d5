/*
 * Fills and runs the popup shown for a gained level. SetUp must come before OnShow, since the
 * flight that OnShow starts goes by the booster SetUp stored in targetUpgradeReward. The close
 * button and a finished video both end in CloseBTN_OnClick, which hands the closing to PopupPage;
 * the video first grants one more of that same booster.
 */
#include "screens/LevelUpRegion.h"

#include "boosters/Reward.h"
#include "boosters/UpgradeControl.h"
#include "bridges/AdsModify.h"
#include "presentation/Local.h"
#include "screens/PopupPage.h"
#include "screens/UpgradeUI.h"

namespace tilerise {

LevelUpRegion::LevelUpRegion(engine::ui::Node& page, engine::RoutineScheduler& scheduler)
    : PopupPageRegion(page, "LevelUpRegion"), routines_(scheduler) {
    auto& card = Card();
    titleLabel = &parts.Text(card, "LevelUpRegion.titleLabel", {0, 900, 900, 110}, 84.0f);
    titleLabel->bold = true;
    congratsText = &parts.Text(card, "LevelUpRegion.congratsText", {0, 820, 900, 80}, 48.0f);
    visuals.Build(parts, card, "LevelUpRegion", {300, 520, 300, 300});
    rewardTitleLabel =
        &parts.Text(card, "LevelUpRegion.rewardTitleLabel", {0, 420, 900, 90}, 64.0f);
    rewardTitleLabel->bold = true;
    rewardExplanationLabel =
        &parts.Text(card, "LevelUpRegion.rewardExplanationLabel", {50, 350, 800, 70}, 40.0f);
    rewardExplanationLabel->wrap = true;
    // The video button lies inside adsGroup, so switching this one node shows or hides the whole
    // offer. The group starts at the card's corner, so its children use card coordinates.
    adsGroup = &card.Add<engine::ui::Node>("LevelUpRegion.adsGroup");
    adsGroup->rect = {0, 0, 900, 1040};
    auto& twice = parts.Button(
        *adsGroup, "LevelUpRegion.OnDoubleClick", {100, 210, 700, 120},
        "WATCH A VIDEO TO GET ONE MORE", [this] { OnDoubleClick(); }, ScreenStyle::Button, 38.0f);
    if (auto* label = twice.FindAs<engine::ui::Label>("LevelUpRegion.OnDoubleClick.Label"))
        label->wrap = true;
    adsGroup->active = false;
    parts.Button(
        card, "LevelUpRegion.CloseBTN_OnClick", {200, 60, 500, 120}, "CLOSE",
        [this] { CloseBTN_OnClick(); }, ScreenStyle::SecondaryButton, 48.0f);
}

LevelUpRegion::~LevelUpRegion() {
    // The routine was handed visuals, so it is stopped before the members are destroyed.
    routines_.StopAll();
}

// Asking uses the offer up: with showTimes at 3 this returns true and sets it to 0, so a second
// call for the same popup would return false. Call it once per popup and pass the answer on.
bool LevelUpRegion::TakeVideoOffer() {
    LevelsControl* levels = LevelsControl::Instance;
    if (!levels || levels->showTimes <= 2) return false;
    levels->showTimes = 0;
    return true;
}

void LevelUpRegion::SetUp(std::optional<LevelsControl::LevelReward> reward) {
    SetUp(reward, TakeVideoOffer());
}

void LevelUpRegion::SetUp(std::optional<LevelsControl::LevelReward> reward, bool offerVideo) {
    titleLabel->text = Local::Localize("LEVEL UP");
    congratsText->text = Local::Localize("CONGRATULATIONS!");
    // An offer left up by a popup that was replaced instead of closed does not carry over.
    adsGroup->active = offerVideo;
    // Cleared before the early return, so a popup without a reward cannot fly or grant the booster
    // of the one before.
    targetUpgradeReward.reset();
    rewardExplanationLabel->text.clear();
    if (!reward) {
        rewardTitleLabel->text.clear();
        visuals.Show(nullptr);
        return;
    }
    rewardTitleLabel->text = Local::Localize(LevelRewardTitle(*reward));
    visuals.Show(visuals.VisualFor(*reward));
    targetUpgradeReward = LevelsControl::BoosterOf(*reward);
    // The swap card's button shows its new count at once; the plus-one still lands on it.
    if (*reward == LevelsControl::LevelReward::ChangeCard1x && UpgradeControl::Instance) {
        if (UpgradeUI* button = BarButton(UpgradeType::ChangeCard))
            button->SetUsesLeft(UpgradeControl::Instance->UsesLeft(UpgradeType::ChangeCard));
    }
}

void LevelUpRegion::OnShow() {
    routines_.Start(OnShowRoutine(), "OnShow");
}

engine::Routine LevelUpRegion::OnShowRoutine() {
    return PlusOneThenConfetti(visuals, targetUpgradeReward);
}

void LevelUpRegion::OnDoubleClick() {
    // Without a ready ad the tap does nothing, and the offer stays up for another try.
    if (!AdsModify::IsAdsReady()) return;
    AdsModify::ShowRewardVideo("get_item", [this] { VideoSuccessfully(); });
}

void LevelUpRegion::VideoSuccessfully() {
    if (targetUpgradeReward && UpgradeControl::Instance)
        GrantReward(*UpgradeControl::Instance, *targetUpgradeReward, 1, true);
    CloseBTN_OnClick();
}

void LevelUpRegion::CloseBTN_OnClick() {
    adsGroup->active = false;
    if (PopupPage::Instance) PopupPage::Instance->LevelupRegion_Close();
}

}  // namespace tilerise
