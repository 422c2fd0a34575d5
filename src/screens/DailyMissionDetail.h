#pragma once

#include "daily/DailyMissionRegion.h"
#include "screens/MissionRow.h"
#include "screens/RewardClaim.h"

namespace tilerise {

// One row of the daily mission list: its mission's text, progress and rewards; a tap on a
// complete mission opens the claim popup.
class DailyMissionDetail {
  public:
    static constexpr float RowHeight = 150.0f;

    DailyMissionDetail(engine::ui::Node& grid, DailyMissionRegion& missions, int slot,
                       const RewardClaim& claim);

    void Refresh();
    void SetComplete();
    void SetClaim();
    void Claim();
    // The claim popup handed out the rewards.
    void OnComplete();

    const DailyMissionInfor& infor() const { return missions_.today.Infors[slot_]; }
    int Slot() const { return slot_; }

    bool isComplete = false;
    bool isClaim = false;
    // Sort key: waiting rewards first, then missions in progress, claimed ones last.
    int priotyId = 1;
    MissionRow row;

  private:
    DailyMissionRegion& missions_;
    std::size_t slot_;
    const RewardClaim& claim_;
};

}  // namespace tilerise
