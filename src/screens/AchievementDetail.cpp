/*
 * Turns the state of an achievement's current tier into the look of one list row and passes a tap
 * on to the claim popup. Refresh derives the flags that Claim later tests and the sort key the
 * list orders by. The row's tap handler and the claim callback both capture this object, so it
 * must keep its address, and the key must exist in the region because infor() dereferences the
 * lookup unchecked.
 */
#include "screens/AchievementDetail.h"

#include "presentation/Local.h"

namespace tilerise {

AchievementDetail::AchievementDetail(engine::ui::Node& grid, AchievementRegion& achievements,
                                     const std::string& key, const RewardClaim& claim)
    : row(grid, "AchievementDetail[" + key + "]", RowHeight, [this] { Claim(); }),
      achievements_(achievements),
      key_(key),
      claim_(claim) {
    Refresh();
    RefreshReward();
}

void AchievementDetail::Refresh() {
    AchievementInfor& a = infor();
    a.Check();
    row.SetPulse(false);
    const AchievementElement& tier = a.Current();
    isComplete = tier.isComplete;
    isClaim = tier.isClaim;
    row.SetDesc(Local::Localize(tier.desc));
    if (!isComplete) {
        row.SetProgress(std::to_string(tier.currValue) + "/" + std::to_string(tier.targetValue));
        SetClaim(false);
    } else if (isClaim) {
        row.SetProgress(Local::Localize("已完成"));
        SetClaim(true);
    } else {
        row.SetProgress(Local::Localize("任务完成，点击领取奖励"));
        SetClaim(false);
        SetComplete();
    }
    // Only a claimed last tier gets 2; otherwise a complete tier gets 0 and an unfinished one, say
    // 3/10, gets 1.
    priotyId = isClaim && a.IsLastTier() ? 2 : isComplete ? 0 : 1;
}

void AchievementDetail::RefreshReward() {
    row.SetRewards(infor().Current().rewards);
}

void AchievementDetail::SetClaim(bool claim) {
    row.SetClaimLook(claim);
}

void AchievementDetail::SetComplete() {
    row.SetPulse(true);
}

void AchievementDetail::StopComplete() {
    row.StopPulse();
}

void AchievementDetail::Claim() {
    if (isClaim || !isComplete || !claim_) return;
    // The achievement is marked complete in the callback, not here, so opening the popup alone
    // changes nothing in this row.
    claim_(infor().Current().rewards, [this] { CompleteAchievement(); });
}

void AchievementDetail::CompleteAchievement() {
    SetClaim(false);
    StopComplete();
    // The list refreshes this row, its rewards and the order when the achievement changes.
    achievements_.CompleteAchievement(key_);
}

}  // namespace tilerise
