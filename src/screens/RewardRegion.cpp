/*
 * Shows the bundle that belongs to a tile value and pays it into the booster counts. Present and
 * Grant look the bundle up separately under the same value, so either can run without the other;
 * SetUp runs both. Closing only hands control back to the popup page, since payment does not
 * depend on it.
 */
#include "screens/RewardRegion.h"

#include "boosters/UpgradeControl.h"
#include "engine/Log.h"
#include "presentation/Local.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "screens/RewardVisuals.h"
#include "screens/UpgradeUI.h"

namespace tilerise {

RewardRegion::RewardRegion(engine::ui::Node& page)
    : PopupPageRegion(page, "RewardRegion"),
      rewardGrid(Card(), "RewardRegion.rewardGrid", {40, 300, 820, 280}) {
    auto& card = Card();
    tile = &card.Add<engine::ui::Image>("RewardRegion.tile");
    tile->rect = {330, 720, 240, 240};
    context = &parts.Text(card, "RewardRegion.context", {0, 600, 900, 100}, 64.0f);
    context->bold = true;
    parts.Button(card, "RewardRegion.CloseBTN", {200, 80, 500, 140}, "CLOSE",
                 [this] { CloseBTN(); });
}

void RewardRegion::SetUp(int level) {
    Present(level);
    // Granted now, not when the popup closes.
    Grant(level);
}

void RewardRegion::Present(int level) {
    // Cleared before the lookup, so a value without a bundle shows the title and tile over an
    // empty row instead of the last bundle's entries.
    rewardGrid.Clear();
    context->text = Local::Localize("获得");
    tile->sprite = "tile." + std::to_string(level);
    if (const RewardData::RewardGroup* group = data.Find(level))
        rewardGrid.Fill(group->rewards, false);
}

void RewardRegion::Grant(int level) {
    // Every call pays again, as nothing here remembers a bundle already granted; a caller must use
    // either SetUp or a single Grant for one bundle.
    if (const RewardData::RewardGroup* group = data.Find(level))
        for (const Reward& reward : group->rewards) AcquireReward(reward.type, reward.value);
}

void RewardRegion::AcquireReward(UpgradeType type, int amount) {
    UpgradeControl* upgrades = UpgradeControl::Instance;
    if (!upgrades) return;
    GrantReward(*upgrades, type, amount, false);
    // The count is read after the grant so that the button includes the new boosters. Without a
    // bar the boosters are still added and only the button update is skipped.
    if (UpgradeUI* button = BarButton(type)) button->SetUsesLeft(upgrades->UsesLeft(type));
}

void RewardRegion::CloseBTN() {
    // The playing state goes into the log line only; the popup closes the same way in either case.
    const bool playing = MainUI::Instance && MainUI::Instance->isPlaying;
    engine::Log::Info(std::string("RewardRegion closed, playing: ") + (playing ? "true" : "false"));
    if (PopupPage::Instance) PopupPage::Instance->ClosePopup(true);
}

}  // namespace tilerise
