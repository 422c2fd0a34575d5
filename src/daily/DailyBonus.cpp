/*
 * Works out the current step of the bonus ladder and pays it out. Two saved values drive it: the
 * streak, which picks the step, and the moment from which the next claim is open. Claim is the
 * full path: it settles the streak, takes the rewards, moves both values on, writes the save and
 * hands the boosters over.
 */
#include "daily/DailyBonus.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "daily/TimeCtrl/TimeCtrlKeyScript.h"

namespace tilerise {
namespace {
using namespace std::chrono;

// The record keeps 100-nanosecond ticks; comparing there cannot overflow, whatever a damaged
// file holds.
constexpr std::int64_t kTicksPerHour = 36'000'000'000LL;

std::int64_t FileTime(engine::WallClock::UtcTime moment) {
    return GameSave::JsonDateTime(moment).value;
}
}  // namespace

const std::array<std::vector<UpgradeType>, DailyBonus::maxNumberOfDays>& DailyBonus::Ladder() {
    using U = UpgradeType;
    static const std::array<std::vector<UpgradeType>, maxNumberOfDays> ladder = {{
        {U::DeleteRow},
        {U::WildCard},
        {U::DeleteRow, U::DeleteRow},
        {U::PauseTime},
        {U::WildCard, U::WildCard},
        {U::WildCard, U::DeleteRow},
        {U::PauseTime, U::WildCard, U::DeleteRow, U::DeleteRow},
    }};
    return ladder;
}

DailyBonus::DailyBonus(GameSave& save, std::function<bool()> writeSave,
                       const engine::WallClock& wallClock, TimeController& timers,
                       BoosterReceiver receiveBooster)
    : save_(save),
      writeSave_(std::move(writeSave)),
      wallClock_(wallClock),
      receiveBooster_(std::move(receiveBooster)),
      signRefresh_(timers.GetIntDailyRefresh(TimeCtrlKeyScript::DAILY_INT_SignRefresh)),
      doubleRefresh_(timers.GetIntDailyRefresh(TimeCtrlKeyScript::DAILY_INT_DoubleRefresh)) {}

bool DailyBonus::Available() const {
    return FileTime(wallClock_.UtcNow()) >= save_.DailyBonusAvailableAt.value;
}

bool DailyBonus::StreakLost() const {
    const std::int64_t now = FileTime(wallClock_.UtcNow());
    // The 24 hours are taken from now, not added to the stored moment, which may lie near the
    // integer limit. A claim open from Tuesday 00:00 is lost from Wednesday 00:00.
    return now - StreakLostAfter.count() * kTicksPerHour >= save_.DailyBonusAvailableAt.value;
}

void DailyBonus::StreakCheck() {
    if (StreakLost()) save_.DailyBonusClaimedStreak = 0;
}

int DailyBonus::DayToClaimIndex() {
    StreakCheck();
    // The week is complete: a new one begins with today's claim.
    if (save_.DailyBonusClaimedStreak >= maxNumberOfDays && TodayOpen())
        save_.DailyBonusClaimedStreak = 0;
    // After the seventh claim the streak is 7, and until today's claim is open again the clamp
    // keeps showing index 6.
    return std::clamp(save_.DailyBonusClaimedStreak, 0, maxNumberOfDays - 1);
}

// Must follow the same rules as DayToClaimIndex, but on a local copy of the streak.
int DailyBonus::PeekDayToClaimIndex() const {
    int streak = StreakLost() ? 0 : save_.DailyBonusClaimedStreak;
    if (streak >= maxNumberOfDays && TodayOpen()) streak = 0;
    return std::clamp(streak, 0, maxNumberOfDays - 1);
}

std::vector<UpgradeType> DailyBonus::ClaimRewards() {
    StreakCheck();
    int& streak = save_.DailyBonusClaimedStreak;
    std::vector<UpgradeType> rewards;
    // With a streak of 2, the first claim pays Ladder()[2] and leaves 3; a second one the same day
    // finds 3 and pays Ladder()[2] again without climbing.
    if (Available()) {
        if (streak >= 0 && streak < maxNumberOfDays) rewards = Ladder()[streak];
        if (streak < std::numeric_limits<int>::max()) ++streak;
    } else if (streak >= 1 && streak <= maxNumberOfDays) {
        // A second claim the same day (the double claim after the regular one) repeats the
        // step already climbed.
        rewards = Ladder()[streak - 1];
    }
    // Counted in calendar days: a claim at 23:59 local time opens the next one a minute later.
    const local_days tomorrow = floor<days>(wallClock_.LocalNow()) + days(1);
    save_.DailyBonusAvailableAt = wallClock_.ToUtc(tomorrow);
    writeSave_();
    return rewards;
}

DailyBonus::Claimed DailyBonus::Claim(bool doubles) {
    Claimed claimed;
    // Comes before ClaimRewards, which raises the streak. It also turns a finished week's 7 back
    // to 0, without which no ladder step would match.
    claimed.dayIndex = DayToClaimIndex();
    claimed.rewards = ClaimRewards();
    for (int copy = 0; copy < (doubles ? 2 : 1); ++copy)
        for (UpgradeType type : claimed.rewards) receiveBooster_(type, false);
    return claimed;
}

}  // namespace tilerise
