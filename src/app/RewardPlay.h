#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "progress/LevelsControl.h"
#include "progress/RewardData.h"
#include "progress/ShopPrices.h"

namespace tilerise {

class Board;
class DailyMissionRegion;
class MainUI;
class PopupPage;

// The rewards as the game runs them: the level ladder's rungs, the best-tile bundles and the
// shop's prices read from the content folder, the ladder's outcomes taken to the HUD, the
// level-up popup and daily mission 1, and the popups that came due while the board was paused
// shown as it runs again.
class RewardPlay {
  public:
    struct Services {
        Board& board;
        LevelsControl& levels;
        PopupPage& popups;
        MainUI& hud;
        DailyMissionRegion& missions;
    };

    // Reads data/levels.json (unless `levels` replaces it), data/rewards.json and
    // data/shop.json. Without a folder there are no rungs, bundles or prices; a bad file is
    // logged, names the file and the field, and leaves that part out.
    RewardPlay(const std::filesystem::path& contentFolder,
               const std::optional<std::vector<LevelsControl::LevelRequirement>>& levels,
               const Services& services);
    RewardPlay(const RewardPlay&) = delete;
    RewardPlay& operator=(const RewardPlay&) = delete;

    static std::optional<std::vector<LevelsControl::LevelRequirement>> LoadLevels(
        const std::filesystem::path& contentFolder, std::string& error);
    static std::optional<RewardData> LoadRewards(const std::filesystem::path& contentFolder,
                                                 std::string& error);
    static std::optional<ShopPrices> LoadShop(const std::filesystem::path& contentFolder,
                                              std::string& error);

  private:
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace tilerise
