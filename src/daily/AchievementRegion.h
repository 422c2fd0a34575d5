#pragma once

#include <map>
#include <string>

namespace tilerise {

// The lifetime achievements, fed by everything that counts toward them. For now it keeps the
// amounts reported per key; the achievement ladders fill it in.
class AchievementRegion {
  public:
    AchievementRegion() = default;
    AchievementRegion(const AchievementRegion&) = delete;
    AchievementRegion& operator=(const AchievementRegion&) = delete;

    // Adds `amount` to the achievement `key` ("0" to "11").
    void SetAchievement(const std::string& key, int amount) { progress[key] += amount; }

    std::map<std::string, int> progress;
};

}  // namespace tilerise
