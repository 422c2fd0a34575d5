/*
 * Builds a popup that offers a list of rewards and grants them once or, after a reward video,
 * twice. SetUp must run before each offer, since it stores the list and callback and brings the
 * claim buttons back. Both ways of claiming end in OnComplete, which hides those buttons and then
 * calls back.
 */
#include "screens/ClaimRegion.h"

#include "boosters/UpgradeControl.h"
#include "bridges/AdsModify.h"
#include "presentation/Local.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"

namespace tilerise {

ClaimRegion::ClaimRegion(engine::ui::Node& page)
    : PopupPageRegion(page, "ClaimRegion"),
      rewardGrid(Card(), "ClaimRegion.rewardGrid", {40, 420, 820, 280}) {
    auto& card = Card();
    context = &parts.Text(card, "ClaimRegion.context", {50, 760, 800, 180}, 60.0f);
    context->bold = true;
    context->wrap = true;
    btnGroup = &card.Add<engine::ui::Node>("ClaimRegion.btnGroup");
    btnGroup->rect = {0, 0, 900, 1040};
    parts.Button(*btnGroup, "ClaimRegion.Claim", {60, 240, 370, 140}, "CLAIM", [this] { Claim(); });
    parts.Button(*btnGroup, "ClaimRegion.DoubleClaim", {470, 240, 370, 140}, "CLAIM x2",
                 [this] { DoubleClaim(); });
    parts.Button(
        card, "ClaimRegion.CloseBTN", {250, 60, 400, 120}, "CLOSE", [this] { CloseBTN(); },
        ScreenStyle::SecondaryButton, 48.0f);
}

void ClaimRegion::SetUp(std::vector<Reward> list, std::function<void()> OnClaim) {
    onClaim = std::move(OnClaim);
    rewards = std::move(list);
    doubled = false;
    context->text = Local::Localize("是否领取以下奖励？");
    // The grid is filled from the member because the parameter has been moved from.
    rewardGrid.Fill(rewards, false);
    btnGroup->active = true;
}

void ClaimRegion::Claim() {
    for (const Reward& reward : rewards) AcquireReward(reward.type, reward.value);
    OnComplete();
}

void ClaimRegion::DoubleClaim() {
    // Granting happens only inside the video's callback, so until it runs the popup keeps its
    // offer.
    AdsModify::ShowRewardVideo("getGift", [this] {
        for (const Reward& reward : rewards) AcquireReward(reward.type, 2 * reward.value);
        rewardGrid.Fill(rewards, true);
        // Set before OnComplete, because the callback run there may read it.
        doubled = true;
        OnComplete();
    });
}

void ClaimRegion::OnComplete() {
    context->text = Local::Localize("已获得奖励");
    btnGroup->active = false;
    // The callback may open another popup; it runs last.
    if (onClaim) {
        // The copy keeps the function alive while it runs: a callback that leads to SetUp would
        // replace onClaim in the middle of its own call.
        const std::function<void()> callback = onClaim;
        callback();
    }
}

void ClaimRegion::AcquireReward(UpgradeType type, int amount) {
    if (UpgradeControl::Instance) GrantReward(*UpgradeControl::Instance, type, amount, true);
}

void ClaimRegion::CloseBTN() {
    if (PopupPage::Instance)
        PopupPage::Instance->ClosePopup(MainUI::Instance && MainUI::Instance->isPlaying);
}

}  // namespace tilerise
