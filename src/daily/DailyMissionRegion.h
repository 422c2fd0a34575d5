#pragma once

#include <functional>
#include <map>
#include <optional>

#include "boosters/UpgradeType.h"

namespace tilerise {

// Today's six missions, fed by everything that counts toward them. For now it keeps the
// progress reported per slot; the missions themselves (their draw, targets and rewards) fill
// it in.
class DailyMissionRegion {
  public:
    DailyMissionRegion() = default;
    DailyMissionRegion(const DailyMissionRegion&) = delete;
    DailyMissionRegion& operator=(const DailyMissionRegion&) = delete;

    // Adds `amount` to the mission in `slot` (0 to 5).
    void UpdateMission(int slot, int amount) { progress[slot] += amount; }

    // Slot 2 counts games of today's kind: challenge games or classic ones.
    bool CountsChallenges() const { return false; }
    // A booster was spent; slot 3 counts today's booster kind only.
    void UpgradeUsed(UpgradeType type) {
        if (dailyMissionType && dailyMissionType() == type) UpdateMission(3, 1);
    }
    // The booster kind of today's booster mission, or none.
    std::function<std::optional<UpgradeType>()> dailyMissionType;

    std::map<int, int> progress;
};

}  // namespace tilerise
