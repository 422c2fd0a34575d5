#pragma once

#include "boosters/UpgradeType.h"

namespace tilerise {

class UpgradeControl;

// One reward item: `value` boosters of a kind. Best-tile bundles, the claim popup and the
// missions and achievements hand boosters out in these.
struct Reward {
    UpgradeType type = UpgradeType::PauseTime;
    int value = 0;

    bool operator==(const Reward&) const = default;
};

// Adds `amount` boosters of the kind to the player's stock (the count is written to the save
// file); with `visual` the button plays its receive animation and then shows the new count.
void GrantReward(UpgradeControl& upgrades, UpgradeType type, int amount, bool visual);

}  // namespace tilerise
