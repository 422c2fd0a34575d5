/*
 * Keeps the player's daily missions across starts by storing a list and the date it was drawn in
 * the preference store. Init compares that date with the local calendar day and either loads the
 * stored list or draws one mission per slot from the pools, then derives the booster and game kind
 * from the result. Progress reports and claims edit the list in place, raise OnMissionChanged and
 * save. Init has to run first, because until a list is in place HasMissions is false and reports
 * change nothing.
 */
#include "daily/DailyMissionRegion.h"

#include <cstdio>

#include "engine/Log.h"

namespace tilerise {

namespace {
// Flooring to whole days drops the time of day, so 00:05 and 23:55 of one local day give the same
// date.
std::chrono::year_month_day DateOf(engine::WallClock::LocalTime time) {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(time)};
}
}  // namespace

DailyMissionRegion::DailyMissionRegion(std::optional<DailyMissionData> data,
                                       engine::PreferenceStore& preferences,
                                       const engine::WallClock& wallClock, engine::Random& random)
    : data_(std::move(data)), preferences_(preferences), wallClock_(wallClock), random_(random) {}

std::string DailyMissionRegion::FormatDate(std::chrono::year_month_day date) {
    // Ten characters and the terminator fit for four-digit years. The zero padding matters because
    // ParseDate accepts fixed positions only: 7 March 2026 must be "03/07/2026".
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

std::optional<std::chrono::year_month_day> DailyMissionRegion::ParseDate(std::string_view text) {
    // Exactly MM/dd/yyyy, the invariant pattern, whatever language the player uses.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    // Reads digits by hand, so a sign or a space fails the parse. "12" builds up as 1, then 1 * 10
    // + 2 = 12.
    auto number = [&](std::size_t from, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int month = 0, day = 0, year = 0;
    // Year 0 needs its own check, since the calendar type counts it as valid.
    if (!number(0, 2, month) || !number(3, 2, day) || !number(6, 4, year) || year == 0)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Catches what the digits alone let through, such as month 13 or 02/29/2025.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::optional<std::chrono::year_month_day> DailyMissionRegion::LastDate() const {
    // A missing key is normal on a first start, so it returns without the warning below.
    if (!preferences_.HasKey(lastDatePath)) return std::nullopt;
    const std::string stored = preferences_.GetString(lastDatePath);
    const std::optional<std::chrono::year_month_day> date = ParseDate(stored);
    if (!date)
        engine::Log::Warning("Preference \"last_date\" holds \"" + stored +
                             "\", which is not a date; today's missions are drawn anew");
    return date;
}

void DailyMissionRegion::Init(bool challengeUnlocked) {
    if (!data_) return;
    const std::chrono::year_month_day now = DateOf(wallClock_.LocalNow());
    const std::optional<std::chrono::year_month_day> last = LastDate();
    // Only a later day draws a new list; a clock set back keeps the stored one.
    if (!last || std::chrono::sys_days(now) > std::chrono::sys_days(*last) || !LoadTodayInfor()) {
        // Must be set before the draw, which reads it to size the pool of slot 2.
        isUnlock = challengeUnlocked;
        SetTodayInfor();
    }
    // Runs after a load as well as after a draw, as both values are worked out from the list
    // itself.
    dailyType = SelectDailyType(today.Infors[3].desc);
    dailyMode = today.Infors[2].id > 2;
}

void DailyMissionRegion::SetTodayInfor() {
    today.Infors.clear();
    for (std::size_t i = 0; i < DailyMissionData::SlotCount; ++i) {
        const std::vector<DailyMissionInfor>& pool = data_->groups[i].infors;
        // With 7 entries and Challenge locked, 7 / 2 = 3, so only indexes 0 to 2 can come up. A
        // single entry would halve to 0, hence the minimum of 1.
        int n = static_cast<int>(pool.size());
        // While Challenge is locked only the first half of the play pool (the classic modes)
        // can be drawn.
        if (i == 2 && !isUnlock) n = std::max(1, n / 2);
        // A copy, so clearing the progress below leaves the pool entry as it was.
        DailyMissionInfor mission = pool[static_cast<std::size_t>(random_.Range(0, n))];
        mission.currValue = 0;
        mission.isComplete = false;
        mission.isClaim = false;
        today.Infors.push_back(std::move(mission));
    }
    preferences_.SetString(lastDatePath, FormatDate(DateOf(wallClock_.LocalNow())));
    SaveTodayInfor();
}

bool DailyMissionRegion::LoadTodayInfor() {
    if (!preferences_.HasKey(dailyPath)) return false;
    std::string error;
    std::optional<MissionToday> loaded =
        MissionToday::FromJson(preferences_.GetString(dailyPath), error);
    if (!loaded) {
        engine::Log::Warning(std::string("Preference \"") + dailyPath + "\" cannot be read (" +
                             error + "); today's missions are drawn anew");
        return false;
    }
    today = std::move(*loaded);
    return true;
}

void DailyMissionRegion::SaveTodayInfor() {
    preferences_.SetString(dailyPath, today.ToJson());
}

UpgradeType DailyMissionRegion::SelectDailyType(std::string_view desc) {
    // Matches words in the mission's description, so rewording that data can change the booster.
    // The first match wins, and any other text falls through to PauseTime.
    if (desc.find("炸弹") != std::string_view::npos) return UpgradeType::DeleteRow;
    if (desc.find("百搭卡") != std::string_view::npos) return UpgradeType::WildCard;
    return UpgradeType::PauseTime;
}

void DailyMissionRegion::UpdateMission(int slot, int amount) {
    if (!HasMissions() || slot < 0 || slot >= static_cast<int>(today.Infors.size())) return;
    DailyMissionInfor& mission = today.Infors[static_cast<std::size_t>(slot)];
    // A mission already at its target stops here without an event or a save, so it cannot count in
    // slot 5 twice.
    if (mission.currValue >= mission.targetValue) {
        mission.currValue = mission.targetValue;
        return;
    }
    mission.currValue += amount;
    // Overshoot is cut off: 3 of 5 plus 4 gives 7, stored as 5.
    if (mission.currValue >= mission.targetValue) {
        mission.currValue = mission.targetValue;
        mission.isComplete = true;
        // Slot 5 is notified and saved before the slot that caused it. When slot 5 itself
        // completes, this nested call finds it at its target and returns at once, which ends the
        // recursion.
        UpdateMission(5, 1);
    }
    OnMissionChanged.Raise(slot);
    SaveTodayInfor();
}

void DailyMissionRegion::Claimed(int slot) {
    if (!HasMissions() || slot < 0 || slot >= static_cast<int>(today.Infors.size())) return;
    // This flag is what takes a completed mission out of HasClaimable.
    today.Infors[static_cast<std::size_t>(slot)].isClaim = true;
    OnMissionChanged.Raise(slot);
    SaveTodayInfor();
}

bool DailyMissionRegion::HasClaimable() const {
    for (const DailyMissionInfor& m : today.Infors)
        if (m.isComplete && !m.isClaim) return true;
    return false;
}

}  // namespace tilerise
