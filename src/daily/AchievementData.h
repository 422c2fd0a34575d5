#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "boosters/Reward.h"
#include "engine/PreferenceStore.h"

namespace tilerise {

// One tier of an achievement: a threshold on the lifetime counter and what it pays.
struct AchievementElement {
    int id = 0;
    std::string desc;
    int targetValue = 1;
    int currValue = 0;
    std::vector<Reward> rewards;
    bool isComplete = false;
    bool isClaim = false;
};

// One lifetime counter, reported under `key`, with its ladder of tiers (`id` is the current
// one). Stored under "achievement_" + key as "tier|total|True/False".
struct AchievementInfor {
    std::string key;
    int totalValue = 0;
    int id = 0;
    std::vector<AchievementElement> groups;

    AchievementElement& Current() { return groups[static_cast<std::size_t>(id)]; }
    const AchievementElement& Current() const { return groups[static_cast<std::size_t>(id)]; }
    bool IsLastTier() const { return id + 1 == static_cast<int>(groups.size()); }
    int GetCurrValue() const;
    // The last tier is complete; the counter no longer moves.
    bool IsEnding() const;
    // Brings the current tier's progress up to the counter and completes it at its target (a
    // tier is never made incomplete again).
    void Check();
    std::string PreferenceKey() const { return "achievement_" + key; }
    void SaveData(engine::PreferenceStore& preferences) const;
    // A damaged entry (not three fields, a tier or counter that is no number) starts the
    // achievement afresh, a tier past the end of the ladder at its last tier; each logs one
    // warning naming the key.
    void LoadData(const engine::PreferenceStore& preferences);
};

// The achievements of data/achievements.json, keys "0" to "11":
//   {"achievementInfors": [{"key": "0", "groups": [{"id": 0, "desc": "...", "targetValue":
//   10, "rewards": [{"type": "WildCard", "value": 1}]}, ...]}, ...]}
struct AchievementData {
    static constexpr int KeyCount = 12;

    std::vector<AchievementInfor> achievementInfors;

    // Nullopt with `error` naming the file and the field: every key "0" to "11" exactly once,
    // each with at least one tier, the tiers' targets rising.
    static std::optional<AchievementData> Load(const std::filesystem::path& file,
                                               std::string& error);
};

}  // namespace tilerise
