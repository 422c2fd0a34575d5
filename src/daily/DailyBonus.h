#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <vector>

#include "boosters/UpgradeType.h"
#include "daily/BoosterReceiver.h"
#include "daily/TimeCtrl/TimeController.h"
#include "engine/Observable.h"
#include "engine/WallClock.h"
#include "state/GameSave.h"

namespace tilerise {

// The seven-step sign-in bonus: when a claim is open, which step of the ladder comes next and
// what each step gives. Its state is the save record's two daily-bonus fields; "SignRefresh"
// of the time controller says whether today's claim is still to be made.
//
// Time base: a claim makes the next one available from the local midnight after it, kept in
// the record as a UTC moment and compared with now in UTC; a whole calendar day without a
// claim, 24 hours past that moment, loses the streak.
class DailyBonus {
  public:
    static constexpr int maxNumberOfDays = 7;
    static constexpr std::chrono::hours StreakLostAfter{24};

    // The rewards of each step, by streak index (day 1 first).
    static const std::array<std::vector<UpgradeType>, maxNumberOfDays>& Ladder();

    struct Claimed {
        int dayIndex = 0;  // the step shown when the claim was made, 0 to 6
        std::vector<UpgradeType> rewards;
    };

    // `save` is the loaded record; `writeSave` writes it to its file.
    DailyBonus(GameSave& save, std::function<bool()> writeSave, const engine::WallClock& wallClock,
               TimeController& timers, BoosterReceiver receiveBooster);

    // The next regular claim is open: now is at or past DailyBonusAvailableAt.
    bool Available() const;
    // The step to show as next, 0 to 6. Forgets a lost streak and starts a new week after
    // day 7 when today's claim is open, in the record in memory only.
    int DayToClaimIndex();
    // Claims on the record and writes it: while Available the step at the streak, which then
    // goes up; otherwise (a second claim the same day) the previous step again.
    std::vector<UpgradeType> ClaimRewards();
    // A claim as the popup's claim handlers make it: the step shown, claimed, its rewards
    // handed to the booster stock once, or with `doubles` twice.
    Claimed Claim(bool doubles);

    // What DayToClaimIndex would give now, changing nothing.
    int PeekDayToClaimIndex() const;
    int Streak() const { return save_.DailyBonusClaimedStreak; }
    engine::WallClock::UtcTime AvailableAt() const { return save_.DailyBonusAvailableAtDT(); }

    // Today's regular claim and double claims left; null without a time controller entry.
    engine::ObservableInt* SignRefresh() const { return signRefresh_; }
    engine::ObservableInt* DoubleRefresh() const { return doubleRefresh_; }

  private:
    bool StreakLost() const;
    bool TodayOpen() const { return signRefresh_ && signRefresh_->Value() >= 1; }
    void StreakCheck();

    GameSave& save_;
    std::function<bool()> writeSave_;
    const engine::WallClock& wallClock_;
    BoosterReceiver receiveBooster_;
    engine::ObservableInt* signRefresh_;
    engine::ObservableInt* doubleRefresh_;
};

}  // namespace tilerise
