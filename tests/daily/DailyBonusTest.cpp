#include "daily/DailyBonus.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TimerWorld.h"
#include "state/SaveManager.h"
#include "state/SaveSession.h"

namespace tilerise {
namespace {
using namespace std::chrono;
using namespace std::chrono_literals;
using U = UpgradeType;
using Rewards = std::vector<UpgradeType>;

// 100-nanosecond ticks since 1601-01-01 UTC, as the save file holds a moment.
std::int64_t FileTime(sys_seconds utc) {
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return duration_cast<Ticks>(utc - sys_days{year{1601} / January / 1}).count();
}

// The bonus over the real save manager and the shipped timer entries; each launch is a start
// of the app that reads the save file and the preferences anew.
class DailyBonusTest : public TimerWorld {
  protected:
    void SetUp() override {
        std::string error;
        data = *TimerData::Load(std::string(TILERISE_DATA_DIR) + "/timers.json", error);
        session.emplace(folder.Path(), &wall);
    }
    void TearDown() override {
        bonus.reset();
        session.reset();
    }

    void StartAt(engine::WallClock::LocalTime local, seconds offset) {
        if (timers) Quit();
        bonus.reset();
        session->Restart();
        wall.SetUtcOffset(offset);
        wall.SetLocal(local);
        Launch();
        bonus = std::make_unique<DailyBonus>(
            SaveManager::LoadedSave(), [] { return SaveManager::SaveCurrentLoadedSave(); }, wall,
            *timers,
            [this](UpgradeType type, bool visual) {
                EXPECT_FALSE(visual);
                received.push_back(type);
            });
    }

    // What the claim button does: today's claim is used, then the step shown is claimed.
    Rewards Claim() {
        received.clear();
        Sign().Set(Sign().Value() - 1);
        bonus->Claim(false);
        return received;
    }
    // What the double button does once its video was watched; `regularDone` when the claim
    // button was pressed before.
    Rewards DoubleClaim(bool regularDone) {
        received.clear();
        Double().Set(Double().Value() - 1);
        Sign().Set(Sign().Value() - 1);
        bonus->Claim(!regularDone);
        return received;
    }

    engine::ObservableInt& Sign() { return *bonus->SignRefresh(); }
    engine::ObservableInt& Double() { return *bonus->DoubleRefresh(); }
    nlohmann::json SaveFile() {
        return nlohmann::json::parse(*engine::ReadFile(SaveManager::GameSavePath()));
    }
    // The save file holds the next local midnight as a UTC moment.
    void ExpectAvailableFromMidnightAfter(local_days day, seconds offset, int streak) {
        const nlohmann::json save = SaveFile();
        EXPECT_EQ(save["DailyBonusClaimedStreak"], streak);
        const sys_seconds midnightUtc{(day + days(1)).time_since_epoch() - offset};
        EXPECT_EQ(save["DailyBonusAvailableAt"]["value"], FileTime(midnightUtc));
    }

    std::optional<SaveSession> session;
    std::unique_ptr<DailyBonus> bonus;
    Rewards received;
};

// A player who claims every day climbs the ladder, whether the claims come in the evening
// or in the morning, west or east of UTC, and starts a new week after day 7.
TEST_F(DailyBonusTest, AWeekOfDailyClaimsClimbsTheLadderAndStartsAgain) {
    for (const seconds offset : {-5h, 8h}) {
        SCOPED_TRACE(offset.count() / 3600);
        session->Restart();
        std::filesystem::remove(SaveManager::GameSavePath());
        std::filesystem::remove(folder / "preferences.json");
        timers.reset();
        prefs.reset();
        for (int day = 0; day <= 7; ++day) {
            const local_days date = local_days{2026y / December / 23} + days(day);
            StartAt(date + (day % 2 == 0 ? 20h : 8h), offset);
            EXPECT_EQ(Sign().Value(), 1) << "day " << day;
            EXPECT_TRUE(bonus->Available()) << "day " << day;
            EXPECT_EQ(bonus->DayToClaimIndex(), day % 7) << "day " << day;
            EXPECT_EQ(Claim(), DailyBonus::Ladder()[day % 7]) << "day " << day;
            ExpectAvailableFromMidnightAfter(date, offset, day % 7 + 1);
            EXPECT_FALSE(bonus->Available());
        }
    }
    EXPECT_EQ(DailyBonus::Ladder()[6],
              (Rewards{U::PauseTime, U::WildCard, U::DeleteRow, U::DeleteRow}));
}

TEST_F(DailyBonusTest, AWholeCalendarDayWithoutAClaimLosesTheStreak) {
    struct Case {
        engine::WallClock::LocalTime next;
        int dayIndex;
    };
    const std::vector<Case> cases = {
        {At(2026, 12, 25, 23, 59, 59), 2},  // the next claim, a day late but inside the day
        {At(2026, 12, 26, 0, 0, 0), 0},     // a whole day skipped
    };
    for (const Case& c : cases) {
        session->Restart();
        std::filesystem::remove(SaveManager::GameSavePath());
        StartAt(At(2026, 12, 23, 20), 0h);
        Claim();
        StartAt(At(2026, 12, 24, 8), 0h);
        Claim();
        StartAt(c.next, 0h);
        EXPECT_EQ(bonus->PeekDayToClaimIndex(), c.dayIndex);
        EXPECT_EQ(bonus->DayToClaimIndex(), c.dayIndex);
        EXPECT_EQ(Claim(), DailyBonus::Ladder()[c.dayIndex]);
        EXPECT_EQ(SaveFile()["DailyBonusClaimedStreak"], c.dayIndex + 1);
    }
}

TEST_F(DailyBonusTest, ADoubleClaimGivesTheDaysRewardTwiceInAll) {
    // Without the regular claim first: both copies at once, one step climbed.
    StartAt(At(2026, 12, 23, 20), 8h);
    EXPECT_EQ(DoubleClaim(false), (Rewards{U::DeleteRow, U::DeleteRow}));
    EXPECT_EQ(Sign().Value(), 0);
    EXPECT_EQ(Double().Value(), 0);
    ExpectAvailableFromMidnightAfter(local_days{2026y / December / 23}, 8h, 1);

    // After the regular claim: the same step once more, and the streak stays.
    StartAt(At(2026, 12, 24, 9), 8h);
    EXPECT_EQ(Claim(), (Rewards{U::WildCard}));
    StartAt(At(2026, 12, 24, 10), 8h);
    EXPECT_EQ(Sign().Value(), 0) << "a restart the same day gives no second claim";
    EXPECT_EQ(DoubleClaim(true), (Rewards{U::WildCard}));
    ExpectAvailableFromMidnightAfter(local_days{2026y / December / 24}, 8h, 2);
    EXPECT_EQ(File()["int"]["daily_int_DoubleRefresh"], 0);
    EXPECT_EQ(File()["int"]["daily_int_SignRefresh"], -1);
}

// A flight west of the last claim's zone opens a new calendar day before the next claim is
// available: that claim gives the previous step again and keeps the streak.
TEST_F(DailyBonusTest, AClaimBeforeTheNextMomentRepeatsThePreviousStep) {
    StartAt(At(2026, 12, 23, 20), -5h);
    Claim();
    StartAt(At(2026, 12, 24, 9), 8h);  // 01:00 UTC, before 05:00 UTC
    EXPECT_EQ(Sign().Value(), 1);
    EXPECT_FALSE(bonus->Available());
    EXPECT_EQ(bonus->DayToClaimIndex(), 1);
    EXPECT_EQ(Claim(), (Rewards{U::DeleteRow}));
    ExpectAvailableFromMidnightAfter(local_days{2026y / December / 24}, 8h, 1);
}

TEST_F(DailyBonusTest, AfterDaySevenTheLadderWaitsForTheNextOpenDay) {
    StartAt(At(2026, 12, 23, 20), 0h);
    GameSave& save = SaveManager::LoadedSave();
    save.DailyBonusClaimedStreak = 7;
    Sign().Set(0);
    // Today's claim is made: the week stays complete and day 7 is shown.
    EXPECT_EQ(bonus->DayToClaimIndex(), 6);
    EXPECT_EQ(save.DailyBonusClaimedStreak, 7);
    // Claimed while available past the ladder: nothing, and one more step.
    EXPECT_EQ(bonus->ClaimRewards(), Rewards{});
    EXPECT_EQ(SaveFile()["DailyBonusClaimedStreak"], 8);
    StartAt(At(2026, 12, 24, 20), 0h);
    EXPECT_EQ(bonus->DayToClaimIndex(), 0);
    EXPECT_EQ(Claim(), (Rewards{U::DeleteRow}));
}

}  // namespace
}  // namespace tilerise
