/*
 * Routes a reward to the matching PlayerReceive method of the booster control, which adds to the
 * stock, saves it and announces it if `visual` is set. A type outside the four kinds changes
 * nothing.
 */
#include "boosters/Reward.h"

#include "boosters/UpgradeControl.h"

namespace tilerise {

void GrantReward(UpgradeControl& upgrades, UpgradeType type, int amount, bool visual) {
    switch (type) {
        case UpgradeType::PauseTime:
            upgrades.PlayerReceivePauseTime(amount, visual);
            break;
        case UpgradeType::WildCard:
            upgrades.PlayerReceiveWildCard(amount, visual);
            break;
        case UpgradeType::DeleteRow:
            upgrades.PlayerReceiveDeleteRow(amount, visual);
            break;
        case UpgradeType::ChangeCard:
            upgrades.PlayerReceiveChangeCard(amount, visual);
            break;
    }
}

}  // namespace tilerise
