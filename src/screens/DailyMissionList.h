#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "daily/DailyMissionRegion.h"
#include "screens/DailyMissionDetail.h"
#include "screens/PopupPageRegion.h"
#include "screens/RewardClaim.h"

namespace tilerise {

// The daily mission popup: today's six missions, waiting rewards first. Its type name is
// "DailyMissionRegion", as the popup the scenario runner reports.
class DailyMissionList : public PopupPageRegion {
  public:
    DailyMissionList(engine::ui::Node& page, DailyMissionRegion& missions, RewardClaim claim);
    ~DailyMissionList() override;

    // Each opening: every row refreshed, then sorted.
    void SetUp();
    // Rows by `priotyId`, equal keys in slot order, top down.
    void SortCells();
    void CloseBTN();
    void Update(float dt, std::uint64_t frames = 1);

    // In their order on screen.
    std::vector<std::unique_ptr<DailyMissionDetail>> dailyMissionDetails;

  private:
    DailyMissionRegion& missions_;
    RewardClaim claim_;
    engine::ui::Node* grid_;
    engine::Subscription changed_;
    // The rows whose pulse runs.
    int pulsingRows_ = 0;
};

}  // namespace tilerise
