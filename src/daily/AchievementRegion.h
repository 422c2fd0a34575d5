#pragma once

#include <optional>
#include <string>
#include <vector>

#include "daily/AchievementData.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/PreferenceStore.h"

namespace tilerise {

// The lifetime achievements, fed by everything that counts toward them. Every report and
// every claim writes that achievement's entry.
class AchievementRegion {
  public:
    // Without ladders (no usable data file) every report is ignored.
    AchievementRegion(std::optional<AchievementData> data, engine::PreferenceStore& preferences,
                      const engine::Clock& clock);
    AchievementRegion(const AchievementRegion&) = delete;
    AchievementRegion& operator=(const AchievementRegion&) = delete;

    // Once at start-up: every entry loaded, a claimed tier that is not the last moved on.
    void Init();
    // Adds `value` to the achievement `key` ("0" to "11"); an unknown key, or an achievement
    // whose last tier is complete, is left alone.
    void SetAchievement(const std::string& key, int value);
    // The claim popup handed out the current tier's rewards: the next tier takes over the
    // counter (and may be complete at once), or the last tier ends the achievement.
    void CompleteAchievement(const std::string& key);
    // Adds the whole minutes of game clock since the last count to "0"; `restart` moves the
    // count's start to now (opening the list, the app paused, but not the app quitting).
    void CountPlayTime(bool restart);

    AchievementInfor* Find(const std::string& key);
    // Some achievement's current tier is complete and not claimed yet.
    bool HasClaimable() const;

    std::vector<AchievementInfor> achievementInfors;
    // Game-clock seconds at the last play-time count.
    double lastTime = 0.0;

    // An achievement's counter or tier changed (its key).
    engine::Event<const std::string&> OnAchievementChanged;

  private:
    engine::PreferenceStore& preferences_;
    const engine::Clock& clock_;
};

}  // namespace tilerise
