#pragma once

#include <string>

#include "daily/AchievementRegion.h"
#include "screens/MissionRow.h"
#include "screens/RewardClaim.h"

namespace tilerise {

// One row of the achievement list: the current tier's text, the counter against its target
// and the tier's rewards; a tap on a complete tier opens the claim popup.
class AchievementDetail {
  public:
    // Twelve rows share the card: each a little lower than a mission's.
    static constexpr float RowHeight = 116.0f;

    AchievementDetail(engine::ui::Node& grid, AchievementRegion& achievements,
                      const std::string& key, const RewardClaim& claim);

    void Refresh();
    void RefreshReward();
    void SetClaim(bool claim);
    void SetComplete();
    void StopComplete();
    void Claim();
    // The claim popup handed out the tier's rewards.
    void CompleteAchievement();

    AchievementInfor& infor() { return *achievements_.Find(key_); }
    const std::string& Key() const { return key_; }

    bool isComplete = false;
    bool isClaim = false;
    // Sort key: waiting rewards first, then tiers in progress, ended achievements last.
    int priotyId = 1;
    MissionRow row;

  private:
    AchievementRegion& achievements_;
    std::string key_;
    const RewardClaim& claim_;
};

}  // namespace tilerise
