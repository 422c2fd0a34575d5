/*
 * Sells boosters for the reward points in the save record, taking payment before granting
 * anything.
 */
#include "progress/ScoreShop.h"

#include "boosters/Reward.h"
#include "state/GameSave.h"

namespace tilerise {

bool ScoreShop::PayScore(GameSave& save, int price) {
    // The whole balance may be spent: with 50 points a price of 50 leaves 0, while 51 is refused.
    if (price < 0 || price > save.rewardScore) return false;
    save.rewardScore -= price;
    return true;
}

std::optional<LevelsControl::LevelReward> ScoreShop::Buy(GameSave& save, UpgradeControl& upgrades,
                                                         UpgradeType type, int price) {
    if (!PayScore(save, price)) return std::nullopt;
    GrantReward(upgrades, type, 1, true);
    return LevelsControl::RewardOf(type);
}

}  // namespace tilerise
