#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "boosters/UpgradeType.h"
#include "daily/DailyMissionData.h"
#include "engine/Event.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/WallClock.h"

namespace tilerise {

// Today's six missions: drawn from the pools on the first start-up of a day, otherwise loaded
// from the preference store, and fed by everything that counts toward them. Every change of
// progress or of a claim writes the whole list.
class DailyMissionRegion {
  public:
    static constexpr const char* dailyPath = "daily_mission_save";
    static constexpr const char* lastDatePath = "last_date";

    // Without pools (no usable data file) there are no missions and reports are ignored.
    DailyMissionRegion(std::optional<DailyMissionData> data, engine::PreferenceStore& preferences,
                       const engine::WallClock& wallClock, engine::Random& random);
    DailyMissionRegion(const DailyMissionRegion&) = delete;
    DailyMissionRegion& operator=(const DailyMissionRegion&) = delete;

    // Once at start-up: a new list on a later day than "last_date" (with `challengeUnlocked`
    // deciding the pool of slot 2), otherwise the stored one; then today's booster and kind of
    // mode.
    void Init(bool challengeUnlocked);
    void SetTodayInfor();
    // False (with one warning) when the stored list is missing or unreadable.
    bool LoadTodayInfor();
    void SaveTodayInfor();
    // Adds `amount` to the mission in `slot` (0 to 5); a mission that reaches its target is
    // complete and counts once in slot 5.
    void UpdateMission(int slot, int amount);
    // The claim popup handed out the mission's rewards.
    void Claimed(int slot);

    static UpgradeType SelectDailyType(std::string_view desc);
    // The date "last_date" holds, in the one fixed pattern MM/dd/yyyy; nullopt when it is
    // missing or unreadable.
    std::optional<std::chrono::year_month_day> LastDate() const;
    static std::string FormatDate(std::chrono::year_month_day date);
    static std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);

    // Slot 2 counts games of today's kind: challenge games or classic ones.
    bool CountsChallenges() const { return dailyMode; }
    // A booster was spent; slot 3 counts today's booster kind only.
    void UpgradeUsed(UpgradeType type) {
        if (dailyType && *dailyType == type) UpdateMission(3, 1);
    }
    // Some mission of today's list is complete and not claimed yet.
    bool HasClaimable() const;
    bool HasMissions() const { return today.Infors.size() == DailyMissionData::SlotCount; }

    MissionToday today;
    // The booster slot 3 counts, none without missions.
    std::optional<UpgradeType> dailyType;
    // Slot 2 counts challenge games (its mission's id is above 2).
    bool dailyMode = false;
    // Whether Challenge was unlocked when today's list was drawn.
    bool isUnlock = false;

    // A mission's progress or state changed (its slot).
    engine::Event<int> OnMissionChanged;

  private:
    std::optional<DailyMissionData> data_;
    engine::PreferenceStore& preferences_;
    const engine::WallClock& wallClock_;
    engine::Random& random_;
};

}  // namespace tilerise
