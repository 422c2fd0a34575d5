#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BalanceArgs.h"
#include "BalanceReport.h"
#include "BalanceRun.h"
#include "GamePool.h"
#include "GameRecord.h"
#include "SimRun.h"
#include "SoakRun.h"
#include "common/TempFolder.h"
#include "engine/Files.h"

namespace tilerise {
namespace {

// A short soak: every mode and bot, a minute of play each, with every promise checked after
// every frame. The long one is `make soak`.
TEST(SoakTest, AShortMixOfEveryModeAndBotKeepsEveryPromise) {
    TempFolder folder;
    soak::SoakArgs args;
    // Five modes times three bots make 15 pairs, so fewer games could not cover each pair.
    args.games = 15;
    args.seconds = 60;
    args.jobs = 2;
    args.quiet = true;
    args.faultsDir = (folder / "faults").string();
    std::ostringstream out, err;
    EXPECT_EQ(soak::RunSoak(args, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("soak: 15 games"), std::string::npos) << out.str();
}

// Found by the long soak (Hard, the random bot, seed 7023): a row rose while a penalty tile was
// due and left room only in the column the penalty must avoid. The rules then place none and
// log "All cells are occupied!", which the soak took for a broken promise.
TEST(SoakTest, APenaltyThatFindsNoRoomIsNoFault) {
    TempFolder folder;
    sim::SimArgs game;
    game.mode = GameBoardLevel::Hard;
    game.bot = "random";
    game.seed = 7023;
    game.seconds = 100;
    game.secondsGiven = true;
    game.dataDir = (folder / "data").string();
    bots::GameRecord record;
    sim::SimHooks hooks;
    hooks.record = &record;
    std::ostringstream gameOut, gameErr;
    ASSERT_EQ(sim::RunSim(game, gameOut, gameErr, &hooks), 0) << gameErr.str();
    ASSERT_EQ(record.errorLines, std::vector<std::string>{"All cells are occupied!"})
        << "the game no longer comes to a penalty without room: find another seed for it";

    // The same game under the soak's checks: the third game of a run from seed 7021.
    soak::SoakArgs args;
    args.games = 3;
    args.seed = 7021;
    args.seconds = 100;
    args.jobs = 1;
    args.quiet = true;
    args.faultsDir = (folder / "faults").string();
    std::ostringstream out, err;
    EXPECT_EQ(soak::RunSoak(args, out, err), 0) << err.str();
}

// Each tool's help names every option its parser takes.
TEST(SoakAndBalanceArgsTest, HelpNamesEveryOption) {
    std::string error;
    const auto balance = balance::ParseBalanceArgs({"--help"}, error);
    ASSERT_TRUE(balance) << error;
    EXPECT_TRUE(balance->help);
    for (const char* word : {"--mode", "--bot", "--games", "--seed", "--jobs", "--seconds", "--set",
                             "--out", "--quiet"})
        EXPECT_NE(balance::BalanceUsage().find(word), std::string::npos) << word;
    const auto soak = soak::ParseSoakArgs({"--help"}, error);
    ASSERT_TRUE(soak) << error;
    EXPECT_TRUE(soak->help);
    for (const char* word : {"--games", "--seed", "--jobs", "--seconds", "--faults", "--quiet"})
        EXPECT_NE(soak::SoakUsage().find(word), std::string::npos) << word;
}

// Both pools, a fresh process a job and workers that play job after job: each job reports once,
// a crash names its job and the jobs after it still run.
TEST(GamePoolTest, EveryJobReportsOnceAndACrashIsNamed) {
    for (auto* pool : {&bots::RunInProcesses, &bots::RunInWorkers}) {
        std::vector<int> seen(8, 0);
        pool(
            8, 2,
            [](int i) {
                // A kill no handler can catch: under the sanitizers a fault would end in their
                // report.
                if (i == 1 || i == 4) std::raise(SIGKILL);
                return std::string(static_cast<std::size_t>(i) * 30000, 'x');  // larger than a pipe
            },
            [&](const bots::PoolResult& r) {
                ++seen[static_cast<std::size_t>(r.index)];
                if (r.index == 1 || r.index == 4) {
                    EXPECT_FALSE(r.ok);
                    EXPECT_NE(r.status.find("signal"), std::string::npos) << r.status;
                } else {
                    EXPECT_TRUE(r.ok) << r.status;
                    EXPECT_EQ(r.text.size(), static_cast<std::size_t>(r.index) * 30000);
                }
                return true;
            });
        EXPECT_EQ(seen, std::vector<int>(8, 1));
    }
}

TEST(BalanceTest, SpreadsInterpolateBetweenSortedValues) {
    // A share p sits at place p * (n - 1) of the sorted values, between its two neighbours. For 0
    // and 10, p5 is at place 0.05 and gives 0.5; for 1 to 5, p95 is at place 3.8 and gives 4.8.
    // The inputs are out of order on purpose, and no values give all zeros.
    const struct {
        std::vector<double> values;
        double p5, q1, median, q3, p95;
    } cases[] = {
        {{}, 0, 0, 0, 0, 0},
        {{7}, 7, 7, 7, 7, 7},
        {{4, 1, 3, 2, 5}, 1.2, 2, 3, 4, 4.8},
        {{10, 0}, 0.5, 2.5, 5, 7.5, 9.5},
    };
    for (const auto& c : cases) {
        const balance::Spread s = balance::SpreadOf(c.values);
        EXPECT_DOUBLE_EQ(s.p5, c.p5);
        EXPECT_DOUBLE_EQ(s.q1, c.q1);
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.q3, c.q3);
        EXPECT_DOUBLE_EQ(s.p95, c.p95);
    }
}

TEST(BalanceTest, ARunWritesAReportPerModeAndBotWithItsCharts) {
    TempFolder folder;
    std::string error;
    const auto args = balance::ParseBalanceArgs(
        {"--mode", "Easy", "--mode", "Hard", "--bot", "greedy", "--games", "3", "--seconds", "120",
         "--jobs", "2", "--set", "newRowDelta=4", "--out", (folder / "r").string(), "--quiet"},
        error);
    ASSERT_TRUE(args) << error;
    std::ostringstream out, err;
    ASSERT_EQ(balance::RunBalance(*args, out, err), 0) << err.str();
    const auto report = nlohmann::json::parse(*engine::ReadFile(folder / "r.json"));
    // Two modes times one bot give two groups, in the order the modes were named, and 3 games in
    // each make the 6 entries under games.
    ASSERT_EQ(report["groups"].size(), 2u);
    EXPECT_EQ(report["groups"][1]["mode"], "Hard");
    EXPECT_EQ(report["groups"][1]["games"], 3);
    EXPECT_EQ(report["games"].size(), 6u);
    // Overrides are reported as the text that was typed, hence the string "4" and not a number.
    EXPECT_EQ(report["settings"]["sets"]["newRowDelta"], "4");
    for (const char* figure :
         {"seconds", "score", "bestTile", "sixteens", "boostersUsed", "levelIndex", "rewardPoints"})
        EXPECT_TRUE(report["groups"][0]["figures"][figure].contains("p95")) << figure;
    // The speed depends on the machine, so only its sign can be checked.
    EXPECT_GT(report["speed"]["gameSecondsPerCpuSecond"].get<double>(), 0.0);
    const std::string html = *engine::ReadFile(folder / "r.html");
    EXPECT_NE(html.find("<svg"), std::string::npos);
    // It loads nothing: the only address in it is the SVG namespace.
    std::string bare = html;
    // The namespace address is 26 characters long. Each copy is cut from bare until none is left;
    // any "http" still found would be an address the page refers to.
    for (auto at = bare.find("http://www.w3.org/2000/svg"); at != std::string::npos;
         at = bare.find("http://www.w3.org/2000/svg"))
        bare.erase(at, 26);
    EXPECT_EQ(bare.find("http"), std::string::npos);
    EXPECT_NE(out.str().find("Hard"), std::string::npos) << out.str();
}

TEST(BalanceTest, BadArgumentsAndABadSettingAreRefused) {
    std::string error;
    for (const std::vector<std::string>& argv :
         std::vector<std::vector<std::string>>{{"--games", "0"},
                                               {"--mode", "Medium"},
                                               {"--bot", "clever"},
                                               {"--jobs", "x"},
                                               {"--set", "=3"},
                                               {"--frobnicate"}}) {
        EXPECT_FALSE(balance::ParseBalanceArgs(argv, error)) << argv[0];
        EXPECT_FALSE(error.empty());
    }
    TempFolder folder;
    // Parsing succeeds here because the parser checks only the FIELD=VALUE shape. The value itself
    // is refused by RunBalance, which must name the field and leave no JSON report behind.
    const auto args =
        balance::ParseBalanceArgs({"--games", "1", "--mode", "Easy", "--bot", "random", "--set",
                                   "gridWidth=1", "--out", (folder / "r").string(), "--quiet"},
                                  error);
    ASSERT_TRUE(args);
    std::ostringstream out, err;
    EXPECT_EQ(balance::RunBalance(*args, out, err), 2);
    EXPECT_NE(err.str().find("gridWidth"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(folder / "r.json"));
}

}  // namespace
}  // namespace tilerise
