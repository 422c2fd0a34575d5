#pragma once

#include <optional>

#include "boosters/UpgradeType.h"
#include "progress/LevelsControl.h"

namespace tilerise {

class GameSave;
class UpgradeControl;

// The rules of the score shop: reward points buy one booster at a time at a fixed price, and
// never go below zero.
struct ScoreShop {
    // Takes `price` points off the record; refuses (false, nothing changed) a price above the
    // points or below 0. Writes nothing: the booster's count write stores the record.
    static bool PayScore(GameSave& save, int price);
    // With enough points: pays, adds one booster with its button animation (which writes the
    // save file) and returns the news reward naming it. Otherwise changes nothing.
    static std::optional<LevelsControl::LevelReward> Buy(GameSave& save, UpgradeControl& upgrades,
                                                         UpgradeType type, int price);
};

}  // namespace tilerise
