#pragma once

#include <functional>
#include <vector>

#include "boosters/Reward.h"
#include "screens/PopupPageRegion.h"
#include "screens/RewardGrid.h"

namespace tilerise {

// The reward-claim popup: a list of rewards to take as they are or, for a video ("getGift"),
// doubled. Whoever opens it (missions, achievements) learns through `onClaim` that the
// rewards were taken; the popup then shows the result until it is closed.
class ClaimRegion : public PopupPageRegion {
  public:
    explicit ClaimRegion(engine::ui::Node& page);

    void SetUp(std::vector<Reward> rewards, std::function<void()> OnClaim);
    void Claim();
    void DoubleClaim();
    void CloseBTN();
    void OnComplete();
    // Adds the boosters with their button animation.
    void AcquireReward(UpgradeType type, int amount);

    std::function<void()> onClaim;
    std::vector<Reward> rewards;
    engine::ui::Node* btnGroup;
    engine::ui::Label* context;
    RewardGrid rewardGrid;
};

}  // namespace tilerise
