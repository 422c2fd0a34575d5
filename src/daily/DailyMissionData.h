#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "boosters/Reward.h"

namespace tilerise {

// One mission: its number in its group, its text (a source text the screen translates), the
// target, the rewards, and today's progress and state.
struct DailyMissionInfor {
    int id = 0;
    std::string desc;
    int targetValue = 1;
    int currValue = 0;
    std::vector<Reward> rewards;
    bool isComplete = false;
    bool isClaim = false;

    bool operator==(const DailyMissionInfor&) const = default;
};

// The pool one slot's mission is drawn from.
struct DailyMissionGroup {
    std::vector<DailyMissionInfor> infors;
};

// The mission pools of data/missions.json, one group per slot in slot order:
//   {"groups": [{"infors": [{"id": 0, "desc": "...", "targetValue": 1,
//                            "rewards": [{"type": "DeleteRow", "value": 1}]}, ...]}, ...]}
struct DailyMissionData {
    static constexpr std::size_t SlotCount = 6;

    std::vector<DailyMissionGroup> groups;

    // Nullopt with `error` naming the file and the field: fewer than six groups, an empty
    // group, or a mission without a text, a target of 1 or more, or rewards. The last slot
    // counts the other five missions' completions, so its targets go from 1 to 5.
    static std::optional<DailyMissionData> Load(const std::filesystem::path& file,
                                                std::string& error);
};

// Today's six missions; slot i holds the mission drawn from group i.
struct MissionToday {
    std::vector<DailyMissionInfor> Infors;

    // {"Infors": [{"id", "desc", "targetValue", "currValue", "rewards": [{"type": 2, "value":
    // 1}], "isComplete", "isClaim"}, ...]}, members in this order.
    std::string ToJson() const;
    // Nullopt with `error` when the text is not that object or holds fewer than six
    // missions; missions past the sixth are left out.
    static std::optional<MissionToday> FromJson(const std::string& text, std::string& error);
};

}  // namespace tilerise
