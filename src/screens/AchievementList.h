#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "daily/AchievementRegion.h"
#include "screens/AchievementDetail.h"
#include "screens/PopupPageRegion.h"
#include "screens/RewardClaim.h"

namespace tilerise {

// The achievement popup: one row per achievement, waiting rewards first and ended
// achievements last. Its type name is "AchievementRegion", as the popup the scenario runner
// reports.
class AchievementList : public PopupPageRegion {
  public:
    AchievementList(engine::ui::Node& page, AchievementRegion& achievements, RewardClaim claim);
    ~AchievementList() override;

    // Each opening: every row refreshed and sorted, then the play time counted.
    void SetUp();
    // Rows by `priotyId`, then by key as text ("10" and "11" between "1" and "2"), top down.
    void SortCells();
    void CloseBTN();
    void Update(float dt, std::uint64_t frames = 1);

    // In their order on screen.
    std::vector<std::unique_ptr<AchievementDetail>> achievementDetails;

  private:
    AchievementRegion& achievements_;
    RewardClaim claim_;
    engine::ui::Node* grid_;
    engine::Subscription changed_;
    // The rows whose pulse runs.
    int pulsingRows_ = 0;
};

}  // namespace tilerise
