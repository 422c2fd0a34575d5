/*
 * Checks the free-booster button of the pause popup against real timers on a manual clock, with
 * the advert and reward services replaced by lambdas. `Make` builds a button over the current
 * launch's timers; a click then runs through the lambdas, which write to `events`, so one
 * comparison covers both the calls and their order. The allowance and the cool-down live in the
 * timers and their preference file, so tests set them there before building the button. A relaunch
 * has to drop the button first, because it was built on the old launch's timers.
 */
#include "daily/DailyVideoBooster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimerWorld.h"

namespace tilerise {
namespace {
using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

class DailyVideoBoosterTest : public TimerWorld {
  protected:
    void SetUp() override {
        std::string error;
        data = *TimerData::Load(std::string(TILERISE_DATA_DIR) + "/timers.json", error);
        // Close to midnight but with room for the relaunches of the first test at about 23:50,
        // 23:51 and 23:52: a day change there would refill the allowance a case has set.
        wall.SetLocal(At(2026, 12, 23, 23, 49));
        Launch();
    }
    void TearDown() override { booster.reset(); }

    // The button's rules as the pause popup builds them, with a stand-in for the ads.
    void Make(const DailyVideoBooster::Kind& kind = DailyVideoBooster::DailyBomb) {
        // Plain assignment would construct the new button while the old one still existed on the
        // same timers.
        booster.reset();
        events.clear();
        booster = std::make_unique<DailyVideoBooster>(
            kind, *timers,
            DailyVideoBooster::Services{
                [this] { return adsReady; },
                [this](const std::string& id, std::function<void()> complete) {
                    events.push_back("video " + id);
                    if (watched) complete();
                },
                [this] { events.push_back("row timer stopped"); },
                [this](UpgradeType type, bool visual) {
                    events.push_back(std::string("received ") + UpgradeTypeName(type) +
                                     (visual ? " with effect" : ""));
                }});
        completed =
            booster->OnVideoCompleted.Subscribe([this] { events.push_back("popup closed"); });
        booster->Start();
    }
    void RelaunchAndMake(engine::WallClock::LocalTime local) {
        booster.reset();
        RelaunchAt(local);
        Make();
    }
    bool On() const { return booster->interactable.Value(); }
    bool Fx() const { return booster->videoFx.Value(); }

    std::unique_ptr<DailyVideoBooster> booster;
    engine::Subscription completed;
    // Both flags are read when the lambdas run, so a test can change them after `Make`.
    bool adsReady = true;
    bool watched = true;
    Strings events;
};

TEST_F(DailyVideoBoosterTest, TheAllowanceDecidesAtStartUpAndTheCoolDownAfterItsNextChange) {
    struct Case {
        const char* name;
        int allowance;
        float cooldown;
        bool onAtStart, onAfterATick;
    };
    // In the last case 120 s less the closed minute leaves about 60 s, yet the button starts on;
    // the first tick changes the countdown while it is above 0 and turns it off. An expired
    // countdown does not change, so the other cases keep their starting state.
    const std::vector<Case> cases = {
        {"allowance left, cool-down over", 3, 0.0f, true, true},
        {"allowance 0, cool-down over", 0, 0.0f, false, false},
        {"allowance left, cool-down running", 3, 120.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timers->GetIntDailyRefresh("BombRefresh")->Set(c.allowance);
        timers->GetCountdown("DailyBombCD")->Set(c.cooldown);
        timers->SaveTimerData();
        RelaunchAndMake(wall.LocalNow() + 1min);
        EXPECT_EQ(On(), c.onAtStart);
        EXPECT_EQ(Fx(), c.onAtStart);
        Run(1.1);
        EXPECT_EQ(On(), c.onAfterATick);
        EXPECT_EQ(Fx(), c.onAfterATick);
    }
}

TEST_F(DailyVideoBoosterTest, AWatchedVideoSpendsOneResumesTheGameAndGivesTheBooster) {
    struct Case {
        const DailyVideoBooster::Kind& kind;
        const char* allowance;
        const char* cooldown;
        const char* booster;
    };
    const std::vector<Case> cases = {
        {DailyVideoBooster::DailyBomb, "BombRefresh", "DailyBombCD", "DeleteRow"},
        {DailyVideoBooster::DailyWild, "WildRefresh", "DailyCardCD", "WildCard"},
        {DailyVideoBooster::DailyTimer, "TimeRefresh", "DailyPauseCD", "PauseTime"},
        {DailyVideoBooster::DailyChange, "ChangeRefresh", "DailyChangeCD", "ChangeCard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        Make(c.kind);
        ASSERT_TRUE(On());
        booster->OnClick();
        // The video id is the same for all four kinds; only the timer keys and the booster differ.
        EXPECT_EQ(events, (Strings{"row timer stopped", "video daily_bomb", "popup closed",
                                   std::string("received ") + c.booster + " with effect"}));
        EXPECT_EQ(Int(c.allowance), 2);
        EXPECT_EQ(Countdown(c.cooldown), 600.0f);
        EXPECT_FALSE(On());
        EXPECT_FALSE(Fx());
        Run(1.1);
        const nlohmann::json file = File();
        EXPECT_EQ(file["int"][std::string("daily_int_") + c.allowance], 2);
        EXPECT_NEAR(file["float"][std::string("countdown_") + c.cooldown].get<float>(), 599.0f,
                    0.1f);
    }
}

TEST_F(DailyVideoBoosterTest, WithoutAVideoNothingIsSpentAndASkippedOneGivesNothing) {
    Make();
    adsReady = false;
    booster->OnClick();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Int("BombRefresh"), 3);
    EXPECT_EQ(Countdown("DailyBombCD"), 0.0f);

    adsReady = true;
    watched = false;
    booster->OnClick();
    EXPECT_EQ(events, (Strings{"row timer stopped", "video daily_bomb"}));
    // The use is charged when the video is requested, not when it completes, so skipping it still
    // costs one and starts the cool-down.
    EXPECT_EQ(Int("BombRefresh"), 2);
    EXPECT_EQ(Countdown("DailyBombCD"), 600.0f);
}

// The allowance is checked only when it changes: once the last cool-down of the day ends the
// button comes back, and a further video takes the allowance below 0 until the next start.
TEST_F(DailyVideoBoosterTest, AfterTheLastUseTheCoolDownBringsTheButtonBack) {
    timers->GetIntDailyRefresh("BombRefresh")->Set(1);
    Make();
    booster->OnClick();
    EXPECT_EQ(Int("BombRefresh"), 0);
    EXPECT_FALSE(On());
    // The first tick takes off the 599 s and the next about one more, which brings 600 s just
    // below 0.
    wall.Advance(599s);
    Run(1.1);
    EXPECT_LE(Countdown("DailyBombCD"), 0.0f);
    EXPECT_TRUE(On());
    EXPECT_TRUE(Fx());
    booster->OnClick();
    EXPECT_EQ(Int("BombRefresh"), -1);
    // Both are stored by the click itself: the app may be closed before the next tick.
    EXPECT_EQ(File()["int"]["daily_int_BombRefresh"], -1);
    EXPECT_EQ(File()["float"]["countdown_DailyBombCD"], 600.0);

    RelaunchAndMake(At(2026, 12, 24, 0, 1));  // a minute of the next day
    EXPECT_EQ(Int("BombRefresh"), 3) << "a new day refills the allowance";
    EXPECT_TRUE(On());
    // The second click came at about 23:59:00, so 120 s have passed by 00:01 and 600 - 120 = 480 s
    // remain.
    EXPECT_NEAR(Countdown("DailyBombCD"), 480.0f, 1.5f)
        << "the running cool-down is kept across the day change";
    Run(1.1);
    EXPECT_FALSE(On());
}

}  // namespace
}  // namespace tilerise
