/*
 * Turns one mission's state into the look of its row and carries a tap through the claim. Refresh
 * copies the state that Claim later checks; Claim passes the rewards on with OnComplete as the
 * callback, and OnComplete reports the slot to the missions.
 */
#include "screens/DailyMissionDetail.h"

#include "presentation/Local.h"

namespace tilerise {

DailyMissionDetail::DailyMissionDetail(engine::ui::Node& grid, DailyMissionRegion& missions,
                                       int slot, const RewardClaim& claim)
    : row(grid, "DailyMissionDetail[" + std::to_string(slot) + "]", RowHeight, [this] { Claim(); }),
      missions_(missions),
      slot_(static_cast<std::size_t>(slot)),
      claim_(claim) {
    row.SetRewards(infor().rewards);
    Refresh();
}

void DailyMissionDetail::Refresh() {
    const DailyMissionInfor& mission = infor();
    row.SetPulse(false);
    row.SetDesc(Local::Localize(mission.desc));
    isComplete = mission.isComplete;
    isClaim = mission.isClaim;
    row.SetClaimLook(false);
    if (!isComplete) {
        row.SetProgress(std::to_string(mission.currValue) + "/" +
                        std::to_string(mission.targetValue));
    } else if (isClaim) {
        row.SetProgress(Local::Localize("已完成"));
        SetClaim();
    } else {
        row.SetProgress(Local::Localize("任务完成，点击领取奖励"));
        SetComplete();
    }
    // Claimed is tested first because a claimed mission is also complete: claimed gives 2,
    // complete but unclaimed 0, unfinished 1.
    priotyId = isClaim ? 2 : isComplete ? 0 : 1;
}

void DailyMissionDetail::SetComplete() {
    row.SetPulse(true);
}

void DailyMissionDetail::SetClaim() {
    row.SetClaimLook(true);
}

void DailyMissionDetail::Claim() {
    if (isClaim || !isComplete || !claim_) return;
    // The callback captures this row, which must still exist when the rewards are handed out.
    claim_(infor().rewards, [this] { OnComplete(); });
}

void DailyMissionDetail::OnComplete() {
    row.StopPulse();
    // The list saves itself and refreshes this row.
    missions_.Claimed(static_cast<int>(slot_));
}

}  // namespace tilerise
