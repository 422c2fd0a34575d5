/*
 * Drives the timer controller through launches, frames and quits on a manual wall clock, comparing
 * the live values with what the preference file holds. Daily values depend on the stored day of
 * the year, countdowns on the stored time of the last save, so most tests move the clock between
 * saving and launching, or while frames run. The fixture only fills in the entries and leaves
 * `Launch` to each test, which can therefore change `data` or the stored preferences first. Tests
 * that loop over cases empty the store at the start of each case and quit at its end.
 */
#include "daily/TimeCtrl/TimeController.h"

#include <gtest/gtest.h>

#include <vector>

#include "TimerWorld.h"
#include "engine/Log.h"

namespace tilerise {
namespace {
using nlohmann::json;
using namespace std::chrono_literals;

// 23 December 2026, 20:00 local, as 100-nanosecond ticks since 1 January of year 1.
constexpr const char* kTicksAtStart = "639336528000000000";

class TimeControllerTest : public TimerWorld {
  protected:
    void SetUp() override {
        // Small hand-made entries keep the expected numbers independent of the shipped ones. The
        // last field of a countdown decides its very first value: with false "DailyBombCD" starts
        // at 0, with true "Welcome" starts at its full 60 s.
        data.intDailyRefreshes = {{"SignRefresh", 1}, {"BombRefresh", 3}};
        data.floatDailyRefreshes = {{"Luck", 0.5f}};
        data.countdowns = {{"DailyBombCD", 300.0f, false}, {"Welcome", 60.0f, true}};
    }
};

TEST_F(TimeControllerTest, FirstLaunchStartsFromTheEntriesAndStoresThemAtOnce) {
    Launch();
    EXPECT_EQ(Int("SignRefresh"), 1);
    EXPECT_EQ(Int("BombRefresh"), 3);
    EXPECT_EQ(timers->GetFloatDailyRefresh("Luck")->Value(), 0.5f);
    EXPECT_EQ(Countdown("DailyBombCD"), 0.0f);
    EXPECT_EQ(Countdown("Welcome"), 60.0f);

    const json file = File();
    // 23 December is day 357 of a 365-day year, with 1 January counted as 1.
    EXPECT_EQ(file["int"]["last_day_of_year"], 357);
    EXPECT_EQ(file["string"]["last_time_ticks"], kTicksAtStart);
    EXPECT_EQ(file["int"]["daily_int_SignRefresh"], 1);
    EXPECT_EQ(file["int"]["daily_int_BombRefresh"], 3);
    EXPECT_EQ(file["float"]["daily_float_Luck"], 0.5);
    EXPECT_EQ(file["float"]["countdown_DailyBombCD"], 0.0);
    EXPECT_EQ(file["float"]["countdown_Welcome"], 60.0);
}

TEST_F(TimeControllerTest, ARestartKeepsTodaysValuesAndANewDayRefreshesThem) {
    struct Case {
        const char* name;
        engine::WallClock::LocalTime relaunch;
        int bomb;    // "BombRefresh" after the restart
        float luck;  // "Luck" after the restart
    };
    // Only the day of the year counts: the same day a year later keeps the values.
    const std::vector<Case> cases = {
        {"same day", At(2026, 12, 23, 23, 59), 1, 0.25f},
        {"next day", At(2026, 12, 24, 0, 0), 7, 0.5f},
        {"same day of the year, a year later", At(2027, 12, 23, 9), 1, 0.25f},
    };
    // On the next day "BombRefresh" takes the override 7 while "Luck", which has none, returns to
    // its entry's 0.5. On an unchanged day the override leaves the current value of 1 alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs = std::make_unique<engine::PreferenceStore>(folder / "preferences.json");
        // Emptied and saved, so that neither values nor the override of the previous case reach
        // this launch.
        prefs->DeleteAll();
        prefs->Save();
        wall.SetLocal(At(2026, 12, 23, 20));
        Launch();
        timers->GetIntDailyRefresh("BombRefresh")->Set(1);
        timers->GetFloatDailyRefresh("Luck")->Set(0.25f);
        // A device override of the start-of-day value wins over the entry's.
        timers->SetIntDailyRefreshDefaultValue("BombRefresh", 7);
        RelaunchAt(c.relaunch);
        EXPECT_EQ(Int("BombRefresh"), c.bomb);
        EXPECT_EQ(timers->GetFloatDailyRefresh("Luck")->Value(), c.luck);
        EXPECT_EQ(File()["int"]["daily_int_BombRefresh"], c.bomb);
        EXPECT_EQ(File()["int"]["daily_int_BombRefresh_default"], 7);
        // Ends the launch before the next case replaces the preference store it works with.
        Quit();
    }
}

TEST_F(TimeControllerTest, AnEntryAddedLaterStartsAtItsStartOfDayValue) {
    Launch();
    data.intDailyRefreshes.push_back({"WildRefresh", 2});
    RelaunchAt(At(2026, 12, 23, 21));
    // The day has not changed, so no refresh is due; the value comes from the entry because the
    // file holds none for this key.
    EXPECT_EQ(Int("WildRefresh"), 2);
    EXPECT_EQ(File()["int"]["daily_int_WildRefresh"], 2);
}

// Countdowns lose the wall time the app was closed, never going below 0; a clock set back
// gives that time back, to an expired countdown too.
TEST_F(TimeControllerTest, CountdownsRunDownWhileTheAppIsClosed) {
    struct Case {
        const char* name;
        std::chrono::seconds closedFor;
        float bomb, welcome;  // from 300 s and from 0 s
    };
    // The clock set back gives 300 + 3600 = 3900 s and 0 + 3600 = 3600 s; after 400 s closed, 300
    // - 400 is held at 0.
    const std::vector<Case> cases = {
        {"120 s", 120s, 180.0f, 0.0f},
        {"400 s", 400s, 0.0f, 0.0f},
        {"the clock set back an hour", -3600s, 3900.0f, 3600.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs = std::make_unique<engine::PreferenceStore>(folder / "preferences.json");
        prefs->DeleteAll();
        prefs->Save();
        wall.SetLocal(At(2026, 12, 23, 20));
        Launch();
        timers->StartCountdown("DailyBombCD", false);
        // The first launch starts this countdown full, so it has to be expired by hand.
        timers->GetCountdown("Welcome")->Set(0.0f);
        // Stores the time from which the closed span is measured; the clock then moves only
        // between `Quit` and `Launch`.
        timers->SaveTimerData();
        Quit();
        wall.Advance(c.closedFor);
        Launch();
        EXPECT_FLOAT_EQ(Countdown("DailyBombCD"), c.bomb);
        EXPECT_FLOAT_EQ(Countdown("Welcome"), c.welcome);
        Quit();
    }
}

TEST_F(TimeControllerTest, WithoutAReadableSaveTimeCountdownsKeepTheirStoredValues) {
    // In turn: no stored time at all, text, a negative number, and a number too large for 64 bits.
    for (const char* ticks : {"", "soon", "-5", "99999999999999999999"}) {
        SCOPED_TRACE(ticks);
        prefs = std::make_unique<engine::PreferenceStore>(folder / "preferences.json");
        prefs->DeleteAll();
        prefs->SetInt("last_day_of_year", 357);
        if (*ticks) prefs->SetString("last_time_ticks", ticks);
        prefs->SetFloat("countdown_DailyBombCD", 120.0f);
        prefs->Save();
        engine::LogCapture log;
        wall.SetLocal(At(2026, 12, 23, 22));
        Launch();
        EXPECT_EQ(Countdown("DailyBombCD"), 120.0f);
        // One warning for the whole launch, not one for each countdown.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "The time of the last timer save is missing or unreadable; the "
                                 "countdowns keep their stored values."));
        Quit();
    }
}

TEST_F(TimeControllerTest, EachSecondOfWallTimeTakesRunningCountdownsDownAndSavesThem) {
    Launch();
    std::vector<float> seen;
    // Subscribing reports the current value at once, which is why the 0 from before the `Set` is
    // counted below.
    const auto watch =
        timers->GetCountdown("DailyBombCD")->Subscribe([&](float c) { seen.push_back(c); });
    timers->GetCountdown("DailyBombCD")->Set(0.4f);
    Run(0.9);
    EXPECT_EQ(Countdown("DailyBombCD"), 0.4f) << "no tick before a second has passed";
    Run(0.2);
    // One tick of about a second: the countdown ends a little below 0 and stays there.
    EXPECT_NEAR(Countdown("DailyBombCD"), -0.6f, 0.02f);
    const float expired = Countdown("DailyBombCD");
    EXPECT_EQ(File()["float"]["countdown_DailyBombCD"], expired);
    Run(3.0);
    EXPECT_EQ(Countdown("DailyBombCD"), expired);
    EXPECT_EQ(seen.size(), 3u);  // 0, 0.4, the one tick

    // The phone sleeps while the game runs on: the next tick takes the whole span off.
    timers->GetCountdown("Welcome")->Set(60.0f);
    wall.Advance(50s);
    // A single frame is enough, since more than a second of wall time has passed. It takes off the
    // 50 s plus whatever had gone by since the last tick, hence the tolerance of a second.
    Run(1.0 / 60.0);
    const float woken = Countdown("Welcome");
    EXPECT_NEAR(woken, 10.0f, 1.0f);
    // A clock set back while the game runs lengthens nothing; counting goes on from there.
    wall.Advance(-2h);
    // If counting waited for the clock to pass its old reading, no tick would come for two hours.
    // Instead 1.1 s hold exactly one tick of about a second.
    Run(1.1);
    EXPECT_NEAR(Countdown("Welcome"), woken - 1.0f, 0.05f);
    EXPECT_EQ(File()["float"]["countdown_Welcome"], Countdown("Welcome"));
}

TEST_F(TimeControllerTest, ChangingADailyValueSavesEverythingAtOnce) {
    Launch();
    File();
    wall.Advance(30min);
    timers->GetIntDailyRefresh("SignRefresh")->Set(0);
    const json file = File();
    EXPECT_EQ(file["int"]["daily_int_SignRefresh"], 0);
    // 30 minutes are 1800 s, or 18,000,000,000 ticks, more than the start value. No frame has run,
    // so the `Set` itself stored the new time along with the value.
    EXPECT_EQ(file["string"]["last_time_ticks"], "639336546000000000");
}

TEST_F(TimeControllerTest, StartCountdownUsesTheFullLengthOrItsOverride) {
    Launch();
    timers->StartCountdown("DailyBombCD", false);
    EXPECT_EQ(Countdown("DailyBombCD"), 300.0f);
    // With true the countdown gets twice its entry's length, 2 * 300 = 600 s.
    timers->StartCountdown("DailyBombCD", true);
    EXPECT_EQ(Countdown("DailyBombCD"), 600.0f);
    timers->SetCountdownDefaultValue("DailyBombCD", 45.0f);
    EXPECT_EQ(timers->GetCountdownDefaultValue("DailyBombCD"), 45.0f);
    // Starting again replaces what is left, here 600 s, with the override's 45 s.
    timers->StartCountdown("DailyBombCD", false);
    EXPECT_EQ(Countdown("DailyBombCD"), 45.0f);
    EXPECT_EQ(File()["float"]["countdown_DailyBombCD_default"], 45.0);
    // The override plays no part in loading: a never-saved countdown starts from the entry.
    timers->SetFloatDailyRefreshDefaultValue("Luck", 2.0f);
    EXPECT_EQ(timers->GetFloatDailyRefreshDefaultValue("Luck"), 2.0f);
    EXPECT_EQ(File()["float"]["daily_float_Luck_default"], 2.0);
}

TEST_F(TimeControllerTest, UnknownKeysAreAnErrorOfTheCaller) {
    Launch();
    engine::LogCapture log;
    EXPECT_EQ(timers->GetIntDailyRefresh("Nope"), nullptr);
    EXPECT_EQ(timers->GetFloatDailyRefresh("Nope"), nullptr);
    // Callers get a null pointer for a key that is not in the entries and must check it before
    // use.
    EXPECT_EQ(timers->GetCountdown("Nope"), nullptr);
    timers->StartCountdown("Nope", false);
    EXPECT_EQ(log.Count("There is no daily integer with the key \"Nope\"!"), 1);
    // One from `GetCountdown` and one from `StartCountdown`, which logs the same error and starts
    // nothing.
    EXPECT_EQ(log.Count("There is no countdown with the key \"Nope\"!"), 2);
}

TEST_F(TimeControllerTest, WithoutAutoSaveLoadNothingIsReadOrWritten) {
    Launch();
    timers->GetIntDailyRefresh("BombRefresh")->Set(0);
    Quit();
    data.isAutoSaveLoad = false;
    Launch();
    // The entry's 3, not the 0 the first launch stored.
    EXPECT_EQ(Int("BombRefresh"), 3);
    timers->GetIntDailyRefresh("BombRefresh")->Set(2);
    timers->GetCountdown("Welcome")->Set(5.0f);
    Run(1.1);
    // Ticking does not depend on the flag; only loading and saving do.
    EXPECT_NEAR(Countdown("Welcome"), 4.0f, 0.05f);
    const json file = File();
    // Both values are still those of the first launch: the 0 set there and the full 60 s it
    // started with.
    EXPECT_EQ(file["int"]["daily_int_BombRefresh"], 0);
    EXPECT_EQ(file["float"]["countdown_Welcome"], 60.0);
}

TEST_F(TimeControllerTest, TheRegisterDateIsKeptInOneFixedPattern) {
    Launch();
    // The first call stores the current time and later calls return it. It is compared in whole
    // seconds because the stored pattern has nothing finer.
    EXPECT_EQ(timers->GetRegisterDate(),
              std::chrono::floor<std::chrono::seconds>(At(2026, 12, 23, 20)));
    EXPECT_EQ(File()["string"]["register_game_date"], "Wednesday, 23 December 2026 20:00:00");
    wall.Advance(49h);
    EXPECT_EQ(timers->GetRegisterDate(),
              std::chrono::floor<std::chrono::seconds>(At(2026, 12, 23, 20)));

    // A value no longer readable (from another pattern, or damaged) becomes now, once.
    prefs->SetString("register_game_date", "mercredi 23 décembre 2026 20:00:00");
    engine::LogCapture log;
    // 49 hours after 23 December 20:00 is 25 December 21:00. This call logs the problem and stores
    // the new date; the next one reads it back without logging.
    EXPECT_EQ(timers->GetRegisterDate(),
              std::chrono::floor<std::chrono::seconds>(At(2026, 12, 25, 21)));
    EXPECT_EQ(timers->GetRegisterDate(),
              std::chrono::floor<std::chrono::seconds>(At(2026, 12, 25, 21)));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(File()["string"]["register_game_date"], "Friday, 25 December 2026 21:00:00");
}

TEST(CountdownStr, HoursShowOnlyWhenTheHourOfTheDayIsNotZero) {
    // Hours are tested by the hour of the day but printed in full: 86700 s is 24 h 5 min, hour 0
    // of a day, so it shows "05:00", while 90000 s is hour 1 and shows "25:00:00". 59.9996 s
    // rounds up to a minute instead of being cut to 59, and a countdown that ended below 0 shows
    // as zero.
    const std::vector<std::pair<float, const char*>> cases = {
        {3725.0f, "1:02:05"},   {125.0f, "02:05"},      {24 * 3600.0f + 300.0f, "05:00"},
        {43230.0f, "12:00:30"}, {0.0f, "00:00"},        {59.9996f, "01:00"},
        {-0.6f, "00:00"},       {90000.0f, "25:00:00"}, {27 * 3600.0f, "27:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimeController::GetCountdownStr(seconds), text) << seconds;
}

}  // namespace
}  // namespace tilerise
