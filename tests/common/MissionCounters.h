#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "daily/AchievementData.h"
#include "daily/DailyMissionData.h"

namespace tilerise::test {

// Gives a game without content a list of six missions and the twelve achievements, every
// target far away, so the tests of the routes can read how much each report added.
inline void GiveMissionCounters(Game& game, std::optional<UpgradeType> dailyType = std::nullopt) {
    std::string error;
    const auto missions = DailyMissionData::Load(TILERISE_DATA_DIR "/missions.json", error);
    ASSERT_TRUE(missions) << error;
    const auto achievements = AchievementData::Load(TILERISE_DATA_DIR "/achievements.json", error);
    ASSERT_TRUE(achievements) << error;
    DailyMissionRegion& today = game.Missions();
    today.today.Infors.clear();
    for (const DailyMissionGroup& group : missions->groups) {
        today.today.Infors.push_back(group.infors.front());
        today.today.Infors.back().targetValue = 1000;
    }
    today.dailyType = dailyType;
    today.dailyMode = false;
    game.Achievements().achievementInfors = achievements->achievementInfors;
    for (AchievementInfor& a : game.Achievements().achievementInfors)
        a.groups.back().targetValue = 1000;
}

inline int MissionCount(Game& game, int slot) {
    return game.Missions().today.Infors.at(static_cast<std::size_t>(slot)).currValue;
}

inline int AchievementCount(Game& game, const std::string& key) {
    const AchievementInfor* a = game.Achievements().Find(key);
    return a ? a->totalValue : -1;
}

}  // namespace tilerise::test
