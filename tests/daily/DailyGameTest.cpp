#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimArgs.h"
#include "SimRun.h"
#include "TimerWorld.h"
#include "app/Game.h"
#include "bridges/AdsModify.h"
#include "common/TempFolder.h"
#include "state/SaveManager.h"

namespace tilerise {
namespace {
using namespace std::chrono_literals;
using nlohmann::json;

// Whole headless games on one data folder, each started at a wall time of the test's.
class DailyGameTest : public ::testing::Test {
  protected:
    void TearDown() override { game.reset(); }
    void StartAt(engine::WallClock::LocalTime local, std::chrono::seconds offset) {
        game.reset();
        wall = engine::ManualWallClock(local, offset);
        std::string error;
        auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
        ASSERT_TRUE(settings) << error;
        GameOptions options;
        options.dataFolder = folder.Path();
        options.contentFolder = TILERISE_DATA_DIR;
        options.wallClock = &wall;
        game = std::make_unique<Game>(*settings, options);
        game->Frame(1.0 / 60.0);
    }
    json Preferences() { return json::parse(*engine::ReadFile(folder / "preferences.json")); }
    DailyBonus& Bonus() { return *game->Daily().Bonus(); }

    TempFolder folder;
    engine::ManualWallClock wall;
    std::unique_ptr<Game> game;
};

TEST_F(DailyGameTest, TheGameDatesItsSaveAndItsDailyValuesByItsWallClock) {
    StartAt(At(2026, 12, 23, 20), -5h);
    EXPECT_EQ(SaveManager::LoadedSave().DailyBonusAvailableAt,
              GameSave::JsonDateTime(wall.UtcNow()));
    EXPECT_EQ(Preferences()["int"]["last_day_of_year"], 357);
    EXPECT_EQ(Preferences()["int"]["daily_int_SignRefresh"], 1);

    // The claim as the popup makes it: the rewards reach the booster stock and the save file.
    Bonus().SignRefresh()->Set(0);
    Bonus().Claim(false);
    EXPECT_EQ(game->Upgrades().DeleteRowLeft(), 1);
    game->Frame(1.0 / 60.0);
    EXPECT_EQ(Preferences()["int"]["daily_int_SignRefresh"], 0);

    StartAt(At(2026, 12, 24, 8), -5h);
    EXPECT_EQ(Bonus().SignRefresh()->Value(), 1);
    EXPECT_EQ(Bonus().DayToClaimIndex(), 1);
    Bonus().Claim(false);
    EXPECT_EQ(game->Upgrades().WildCardLeft(), 1);
    const json save = json::parse(*engine::ReadFile(SaveManager::GameSavePath()));
    EXPECT_EQ(save["DeleteRowLeft"], 1);
    EXPECT_EQ(save["WildCardLeft"], 1);
    EXPECT_EQ(save["DailyBonusClaimedStreak"], 2);
}

TEST_F(DailyGameTest, WithoutAClockOfItsOwnAHeadlessGameStartsAtTheFixedDate) {
    std::string error;
    auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
    GameOptions options;
    options.dataFolder = folder.Path();
    game = std::make_unique<Game>(*settings, options);
    for (int i = 0; i < 90; ++i) game->Frame(1.0 / 60.0);
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(game->WallTime().LocalNow()),
              std::chrono::round<std::chrono::milliseconds>(
                  engine::ManualWallClock::DefaultStart() + 1500ms));
    EXPECT_EQ(game->Daily().Bonus(), nullptr) << "without content the daily features are off";
}

TEST_F(DailyGameTest, AFreeBoosterVideoInThePausePopupResumesTheGame) {
    StartAt(At(2026, 12, 23, 20), 8h);
    Board& board = game->GetBoard();
    board.CreateNewGame(GameBoardLevel::Easy, false, nullptr);
    board.UnPauseGame();
    ASSERT_TRUE(game->Ui().Press("MainUI.PauseBTN_OnClick"));
    game->Frame(1.0 / 60.0);
    ASSERT_EQ(game->Popups().ShownRegionTypeName(), "PausedRegion");

    DailyVideoBooster& bomb = *game->Daily().VideoBoosters()[0];
    ASSERT_TRUE(bomb.interactable.Value());
    // The row of free boosters under the pause card.
    ASSERT_TRUE(game->Ui().Press("DailyBomb.OnClick"));
    EXPECT_EQ(game->Ads().record.rewardVideos, std::vector<std::string>{"daily_bomb"});
    EXPECT_EQ(game->Upgrades().DeleteRowLeft(), 1);
    EXPECT_FALSE(bomb.interactable.Value());
    for (int i = 0; i < 300 && board.IsPaused(); ++i) game->Frame(1.0 / 60.0);
    EXPECT_FALSE(board.IsPaused());
    EXPECT_TRUE(game->Popups().ShownRegionTypeName().empty());
    EXPECT_EQ(Preferences()["int"]["daily_int_BombRefresh"], 2);
    EXPECT_EQ(Preferences()["float"]["countdown_DailyBombCD"], 600.0);
}

// One run of the scenario runner and its dump; null, with the reason in `err`, when it fails.
json Sim(const std::vector<std::string>& argv, std::string* err = nullptr) {
    std::string error;
    const auto args = sim::ParseSimArgs(argv, error);
    if (!args) {
        if (err) *err = error;
        return json();
    }
    std::ostringstream out, errors;
    if (sim::RunSim(*args, out, errors) != 0) {
        if (err) *err = errors.str();
        return json();
    }
    return json::parse(out.str());
}

// The scenario runner: a start date and zone, the wall clock jumping while the game runs,
// and a restart on the next day.
TEST(DailySimTest, DatesZonesAndWallClockJumpsReachTheTimersAndTheDump) {
    TempFolder folder;
    const auto sim = [](const std::vector<std::string>& argv, std::string* err = nullptr) {
        return Sim(argv, err);
    };
    std::ofstream(folder / "jump.jsonl") << R"({"t":1,"advance_wall":90000})"
                                         << "\n";
    std::ofstream(folder / "back.jsonl") << R"({"t":1,"advance_wall":-5})"
                                         << "\n";
    const auto data = folder / "data";
    std::filesystem::create_directories(data);
    // Saved at 20:00 on 23 December with a cool-down of 600 s running and today's claim made.
    std::ofstream(data / "preferences.json") << R"({"int":{"last_day_of_year":357,
        "daily_int_SignRefresh":0,"daily_int_BombRefresh":1},
        "float":{"countdown_DailyBombCD":600.0},"string":{"last_time_ticks":"639336528000000000"}})";

    json dump = sim({"--data-dir", data.string(), "--now", "2026-12-23T20:05:00", "--utc-offset",
                     "+08:00", "--seconds", "0.5", "--dump", "-"});
    EXPECT_EQ(dump["timers"]["ints"]["SignRefresh"], 0);
    EXPECT_EQ(dump["timers"]["ints"]["BombRefresh"], 1);
    EXPECT_NEAR(dump["timers"]["countdowns"]["DailyBombCD"].get<float>(), 300.0f, 0.01f);
    EXPECT_EQ(dump["dailyBonus"], (json{{"streak", 0},
                                        {"availableAt", "2026-12-23T12:05:00Z"},
                                        {"dayToClaim", 1},
                                        {"buttons", {{"claim", false}, {"double", true}}}}));
    // Half a second in, the allowance still decides: the running cool-down turns the bomb
    // off at the first tick.
    EXPECT_EQ(dump["freeBoosters"], (json{{"DailyBomb", true},
                                          {"DailyWild", true},
                                          {"DailyTimer", true},
                                          {"DailyChange", true}}));

    // The phone sleeps a day while the game runs: the cool-down ends, the day's values stay.
    dump =
        sim({"--data-dir", data.string(), "--now", "2026-12-23T20:05:01", "--utc-offset", "+08:00",
             "--seconds", "3", "--input", (folder / "jump.jsonl").string(), "--dump", "-"});
    EXPECT_LE(dump["timers"]["countdowns"]["DailyBombCD"].get<float>(), 0.0f);
    EXPECT_EQ(dump["timers"]["ints"]["SignRefresh"], 0);

    // The next start on a later day refreshes them.
    dump = sim({"--data-dir", data.string(), "--now", "2026-12-25T09:00:00", "--utc-offset",
                "-05:00", "--dump", "-", "--seconds", "0.1"});
    EXPECT_EQ(dump["timers"]["ints"]["SignRefresh"], 1);
    EXPECT_EQ(dump["timers"]["ints"]["BombRefresh"], 3);
    // Each run ends as the app quits and writes the save: the first start's record comes
    // back unclaimed, its bonus still waiting.
    EXPECT_EQ(dump["dailyBonus"], (json{{"streak", 0},
                                        {"availableAt", "2026-12-23T12:05:00Z"},
                                        {"dayToClaim", 1},
                                        {"buttons", {{"claim", true}, {"double", true}}}}));

    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--now", "2026-13-01T00:00:00"},
                                               {"--now", "2026-12-23 20:00:00"},
                                               {"--now", "1969-12-31T23:59:59"},
                                               {"--utc-offset", "+8"},
                                               {"--utc-offset", "+14:30"},
                                               {"--input", (folder / "back.jsonl").string()}}) {
        std::string error;
        EXPECT_TRUE(sim(bad, &error).is_null()) << bad[1];
        EXPECT_FALSE(error.empty()) << bad[1];
    }
}

// A week of launches from the start screen, one a day, each opening the daily bonus and
// claiming: the evening and morning claims alternate, and the zone must not matter.
TEST(DailySimTest, SevenDaysOfClaimsClimbTheLadderAndAMissedDayStartsItAgain) {
    TempFolder folder;
    const auto claim = folder / "claim.jsonl";
    std::ofstream(claim) << R"({"t":0.1,"button":"SplashScreenUI.OnAgreementToggleChange"})"
                         << "\n"
                         << R"({"t":0.2,"button":"SplashScreenUI.OnEnterGameBtnClick"})"
                         << "\n"
                         << R"({"t":1.0,"button":"SplashScreenUI.SignBTN_OnClick"})"
                         << "\n"
                         << R"({"t":1.5,"button":"DailyBonusRegion.ClaimBTN_OnClick"})"
                         << "\n"
                         << R"({"t":1.7,"button":"DailyBonusRegion.CloseBTN_OnClick"})"
                         << "\n";
    const auto look = folder / "look.jsonl";
    std::ofstream(look) << R"({"t":0.1,"button":"SplashScreenUI.OnAgreementToggleChange"})"
                        << "\n"
                        << R"({"t":0.2,"button":"SplashScreenUI.OnEnterGameBtnClick"})"
                        << "\n";
    using Boosters = std::array<int, 3>;  // PauseTime, WildCard, DeleteRow in the save
    // What the ladder has given after each day.
    const Boosters after[] = {{0, 0, 1}, {0, 1, 1}, {0, 1, 3}, {1, 1, 3},
                              {1, 3, 3}, {1, 4, 4}, {2, 5, 6}};
    for (const char* zone : {"-05:00", "+08:00"}) {
        SCOPED_TRACE(zone);
        const std::string data = (folder / zone).string();
        auto run = [&](int day, int hour, const std::filesystem::path& script) {
            char now[32];
            std::snprintf(now, sizeof now, "2027-01-%02dT%02d:00:00", day, hour);
            std::string error;
            const json dump =
                Sim({"--from-start", "--data-dir", data, "--now", now, "--utc-offset", zone,
                     "--input", script.string(), "--seconds", "2", "--dump", "-"},
                    &error);
            EXPECT_FALSE(dump.is_null()) << now << ": " << error;
            return dump;
        };
        auto boosters = [](const json& dump) {
            const json& save = dump["save"];
            return Boosters{save["TimeStopLeft"].get<int>(), save["WildCardLeft"].get<int>(),
                            save["DeleteRowLeft"].get<int>()};
        };
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i + 1);
            // Before the claim the popup offers this day of the ladder.
            EXPECT_EQ(run(4 + i, i % 2 ? 8 : 20, look)["dailyBonus"]["dayToClaim"], i + 1);
            const json dump = run(4 + i, i % 2 ? 8 : 20, claim);
            EXPECT_EQ(dump["dailyBonus"]["streak"], i + 1);
            EXPECT_EQ(boosters(dump), after[i]);
            EXPECT_EQ(dump["dailyBonus"]["buttons"], (json{{"claim", false}, {"double", true}}));
        }
        // The eighth day starts a new week.
        EXPECT_EQ(run(11, 8, look)["dailyBonus"]["dayToClaim"], 1);
        json dump = run(11, 8, claim);
        EXPECT_EQ(dump["dailyBonus"]["streak"], 1);
        EXPECT_EQ(boosters(dump), (Boosters{2, 5, 7}));
        dump = run(12, 20, claim);
        EXPECT_EQ(dump["dailyBonus"]["streak"], 2);
        // The 13th goes by without a launch: on the 14th the ladder starts again at day 1.
        EXPECT_EQ(run(14, 8, look)["dailyBonus"]["dayToClaim"], 1);
        dump = run(14, 8, claim);
        EXPECT_EQ(dump["dailyBonus"]["streak"], 1);
        EXPECT_EQ(boosters(dump), (Boosters{2, 6, 8}));
    }
}

}  // namespace
}  // namespace tilerise
