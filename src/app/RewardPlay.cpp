/*
 * Loads the level ladder, the reward bundles and the shop prices from JSON in the content folder,
 * hands them to the objects that use them, and routes the ladder's events to the HUD, the missions
 * and the popups. The constructor does all of this; afterwards the object only holds the
 * subscriptions. Each part loads on its own, so one failure is logged and the others still load.
 */
#include "app/RewardPlay.h"

#include "board/Board.h"
#include "daily/DailyMissionRegion.h"
#include "engine/Log.h"
#include "progress/LevelsData.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "screens/RewardRegion.h"
#include "screens/ShopRegion.h"

namespace tilerise {

// Static, so a caller can load the rungs without building a RewardPlay and pass them to the
// constructor as `levels`.
std::optional<std::vector<LevelsControl::LevelRequirement>> RewardPlay::LoadLevels(
    const std::filesystem::path& contentFolder, std::string& error) {
    return LevelsData::Load(contentFolder / "levels.json", error);
}

std::optional<RewardData> RewardPlay::LoadRewards(const std::filesystem::path& contentFolder,
                                                  std::string& error) {
    return RewardData::Load(contentFolder / "rewards.json", error);
}

std::optional<ShopPrices> RewardPlay::LoadShop(const std::filesystem::path& contentFolder,
                                               std::string& error) {
    return ShopPrices::Load(contentFolder / "shop.json", error);
}

RewardPlay::RewardPlay(const std::filesystem::path& contentFolder,
                       const std::optional<std::vector<LevelsControl::LevelRequirement>>& levels,
                       const Services& services) {
    LevelsControl& ladder = services.levels;
    PopupPage& popups = services.popups;
    std::optional<ShopPrices> prices;
    // Rungs passed in replace the file, which is then not read, and they apply even when the
    // content folder is empty.
    if (levels) ladder.levelRequirements = *levels;
    if (!contentFolder.empty()) {
        // Shared by the three loads, and read only right after one that failed.
        std::string error;
        if (!levels) {
            if (auto rungs = LoadLevels(contentFolder, error))
                ladder.levelRequirements = std::move(*rungs);
            else
                engine::Log::Error(error + "; the level ladder is off");
        }
        if (auto bundles = LoadRewards(contentFolder, error))
            popups.rewardRegion->data = std::move(*bundles);
        else
            engine::Log::Error(error + "; best tiles pay no bundles");
        prices = LoadShop(contentFolder, error);
        if (!prices) engine::Log::Error(error + "; the shop sells nothing");
    }
    // Called in every case: without a folder or after a failed load `prices` is still nullopt, and
    // that is how the shop gets told it has none.
    popups.shopRegion->SetPrices(prices);

    // The handlers capture these references, which bind to the objects themselves, so they do not
    // depend on the Services struct after the constructor returns.
    MainUI& hud = services.hud;
    DailyMissionRegion& missions = services.missions;
    auto& s = subscriptions_;
    s.push_back(ladder.OnPointsCounted.Subscribe(
        [&missions](int amount) { missions.UpdateMission(1, amount); }));
    s.push_back(ladder.OnLevelDescription.Subscribe([&hud](std::optional<int> index) {
        if (index)
            hud.SetLevelNumberLabel(*index);
        else
            hud.SetLevelDoneLabel();
    }));
    s.push_back(
        ladder.OnLevelProgress.Subscribe([&hud](float share) { hud.SetLevelProgress(share); }));
    s.push_back(
        ladder.OnLevelUp.Subscribe([&popups](std::optional<LevelsControl::LevelReward> reward) {
            popups.ShowLevelUpPopup(reward);
        }));
    s.push_back(services.board.OnUnpaused.Subscribe([&popups] { popups.ShowDuePopup(); }));
}

}  // namespace tilerise
