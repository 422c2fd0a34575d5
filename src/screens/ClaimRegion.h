#pragma once

#include <functional>
#include <vector>

#include "boosters/Reward.h"
#include "screens/PopupPageRegion.h"
#include "screens/RewardGrid.h"

namespace tilerise {

// The reward-claim popup: a list of rewards to take as they are or, for a video ("getGift"),
// doubled. Whoever opens it (missions, achievements) calls
// `PopupPage::ShowClaimPopup(rewards, onClaim)`; `onClaim` runs once, after the boosters were
// added and saved, and `doubled` then says whether they were taken twice over. A video that
// does not complete takes nothing and runs nothing. The popup shows the result until closed.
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
    // The rewards were taken doubled; cleared by each SetUp.
    bool doubled = false;
    engine::ui::Node* btnGroup;
    engine::ui::Label* context;
    RewardGrid rewardGrid;
};

}  // namespace tilerise
