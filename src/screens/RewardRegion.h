#pragma once

#include "progress/RewardData.h"
#include "screens/PopupPageRegion.h"
#include "screens/RewardGrid.h"

namespace tilerise {

// The best-tile reward popup: the tile the player reached and the bundle it pays, which is
// granted as the popup is set up.
class RewardRegion : public PopupPageRegion {
  public:
    explicit RewardRegion(engine::ui::Node& page);

    // Whether the data holds a bundle for that tile value.
    bool HasBundle(int level) const { return data.Find(level) != nullptr; }
    // Shows the bundle of the tile value and grants it; nothing for a value without one.
    void SetUp(int level);
    // The two halves of `SetUp`, for a bundle that came due while the board stood still: it is
    // granted at once and shown once the board runs again.
    void Present(int level);
    void Grant(int level);
    // Adds the boosters without their animation and sets the button's count at once.
    void AcquireReward(UpgradeType type, int amount);
    void CloseBTN();

    engine::ui::Label* context;
    // The tile that earned the bundle.
    engine::ui::Image* tile;
    RewardGrid rewardGrid;
    RewardData data;
};

}  // namespace tilerise
