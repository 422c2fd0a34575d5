#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SimArgs.h"
#include "SimRun.h"
#include "app/Game.h"
#include "bridges/AdsModify.h"
#include "common/BoardLayout.h"
#include "common/TempFolder.h"
#include "engine/Files.h"
#include "screens/AchievementList.h"
#include "screens/ClaimRegion.h"
#include "screens/DailyMissionList.h"
#include "state/SaveManager.h"

namespace tilerise {
namespace {
using namespace std::chrono;
using nlohmann::json;

// Whole games from the start screen on one data folder, each started on a day of the test's.
class MissionDayTest : public ::testing::Test {
  protected:
    void TearDown() override { game.reset(); }
    void StartOn(int day) {
        game.reset();
        wall = engine::ManualWallClock(
            engine::WallClock::LocalTime(local_days(year(2026) / 3 / day).time_since_epoch() +
                                         hours(10)),
            seconds(0));
        std::string error;
        auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
        ASSERT_TRUE(settings) << error;
        GameOptions options;
        options.dataFolder = folder.Path();
        options.contentFolder = TILERISE_DATA_DIR;
        options.wallClock = &wall;
        options.fromStart = true;
        // This seed draws the first mission of the top-tile, play, booster and video pools.
        options.seed = 98;
        game = std::make_unique<Game>(*settings, options);
        // A returning player: a mode tap starts its game rather than the first lesson.
        SaveManager::LoadedSave().InitialTutorialSeen = true;
        game->Splash()._isAgreeAgreement = game->Splash()._isClickEnterGame = true;
        Run(1.0);
    }
    void Run(double seconds) {
        const double end = game->GetClock().Time() + seconds;
        while (game->GetClock().Time() + 1e-9 < end) game->Frame(1.0 / 60.0);
    }
    void Press(const std::string& name) {
        ASSERT_TRUE(game->Ui().Press(name)) << name << " cannot be pressed";
        game->Frame(1.0 / 60.0);
    }
    const DailyMissionInfor& Slot(int slot) { return game->Missions().today.Infors.at(slot); }
    json StoredList() {
        game->Preferences().Save();
        const json file = json::parse(*engine::ReadFile(folder / "preferences.json"));
        return json::parse(file["string"]["daily_mission_save"].get<std::string>());
    }

    TempFolder folder;
    engine::ManualWallClock wall;
    std::unique_ptr<Game> game;
};

TEST_F(MissionDayTest, AScriptedDayCompletesItsMissionsEachClaimPaysOnceAndTheNextDayDrawsAnew) {
    StartOn(9);
    ASSERT_EQ(Slot(0).desc, "合成1次16");
    ASSERT_EQ(Slot(2).desc, "开始1局经典模式");
    ASSERT_EQ(Slot(3).desc, "使用1次炸弹");
    ASSERT_EQ(Slot(4).desc, "观看1次视频");
    ASSERT_EQ(Slot(5).targetValue, 4);
    EXPECT_FALSE(game->Ui().Find("DailyBtn.notify")->active);

    // A video asked for on the lock panel, then a game of Easy from the start screen.
    Press("SplashScreenUI.ClassicBTN_OnClick");
    Press("SplashScreenUI.ClassicNormalBtnClick");
    Press("LockPanel.OnClickAds");
    Press("LockPanel.Close");
    Press("SplashScreenUI.ClassicEasyBtnClick");
    Run(2.0);
    ASSERT_FALSE(game->GetBoard().IsPaused());
    // Two fifteens make a 16, and a bomb goes off.
    test::LayOutRows(game->GetBoard(), {{15, 0}, {0, 0}, {15, 1}});
    Run(0.5);
    game->Upgrades().OnUpgradeUsed.Raise(UpgradeType::DeleteRow);
    for (int slot : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(Slot(slot).isComplete);
        EXPECT_EQ(Slot(slot).currValue, Slot(slot).targetValue);
    }
    EXPECT_EQ(StoredList()["Infors"][5]["isComplete"], true);
    // The points scored count once, as the level ladder counts them.
    ASSERT_GT(game->GetBoard().CurrentScore, 0);
    EXPECT_EQ(Slot(1).currValue, std::min(game->GetBoard().CurrentScore, Slot(1).targetValue));

    // The list from the start screen: waiting rewards first, each paid once.
    Run(6.0);  // the 16's celebration, then the level the merges reached
    ASSERT_EQ(game->Popups().ShownRegionTypeName(), "LevelUpRegion");
    Press("LevelUpRegion.CloseBTN_OnClick");
    Run(1.0);
    game->Popups().ShowDailyMissionPopup();
    Run(1.0);
    ASSERT_EQ(game->Popups().ShownRegionTypeName(), "DailyMissionRegion");
    const auto& rows = game->Popups().dailyMissionRegion->dailyMissionDetails;
    EXPECT_EQ(rows.front()->priotyId, 0);
    EXPECT_EQ(rows.back()->priotyId, 1);
    // The row opens the claim popup; the rewards are paid as it is taken, and only once.
    const int wild = game->Upgrades().WildCardLeft();
    Press("DailyMissionDetail[0].Claim");
    Run(1.0);
    ASSERT_EQ(game->Popups().ShownRegionTypeName(), "ClaimRegion");
    EXPECT_EQ(game->Upgrades().WildCardLeft(), wild) << "nothing is paid before the claim";
    EXPECT_FALSE(Slot(0).isClaim);
    Press("ClaimRegion.Claim");
    EXPECT_EQ(game->Upgrades().WildCardLeft(), wild + 1);
    EXPECT_EQ(StoredList()["Infors"][0]["isClaim"], true);
    Press("ClaimRegion.CloseBTN");
    Run(1.0);
    game->Popups().ShowDailyMissionPopup();
    Run(1.0);
    EXPECT_EQ(rows.back()->Slot(), 0) << "a claimed mission sorts last once the list reopens";
    EXPECT_EQ(rows.back()->row.progress->text, "COMPLETED");
    Press("DailyMissionDetail[0].Claim");
    Run(1.0);
    EXPECT_EQ(game->Popups().ShownRegionTypeName(), "DailyMissionRegion") << "claimed once";
    EXPECT_EQ(game->Upgrades().WildCardLeft(), wild + 1) << "paid once";
    Press("DailyMissionRegion.CloseBTN");

    const AchievementInfor& easy = *game->Achievements().Find("1");
    EXPECT_EQ(easy.totalValue, 1);
    game->OnApplicationQuit();

    StartOn(10);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(Slot(slot).currValue, 0);
        EXPECT_FALSE(Slot(slot).isClaim);
    }
    for (const char* key : {"1", "5", "7", "10"})
        EXPECT_EQ(game->Achievements().Find(key)->totalValue, 1) << key;
}

TEST_F(MissionDayTest, AchievementRowsSortWaitingFirstThenByKeyAsTextWithEndedOnesLast) {
    StartOn(9);
    AchievementRegion& achievements = game->Achievements();
    achievements.SetAchievement("11", 5);  // tier 0 of 5 complete
    AchievementInfor& ended = *achievements.Find("2");
    ended.totalValue = 100;
    ended.id = static_cast<int>(ended.groups.size()) - 1;
    ended.Check();
    ended.Current().isClaim = true;
    Run(0.1);
    EXPECT_TRUE(game->Ui().Find("AchievementBTN.notify")->active);
    Press("SplashScreenUI.AchievementBTN_OnClick");
    Run(1.0);
    ASSERT_EQ(game->Popups().ShownRegionTypeName(), "AchievementRegion");
    std::vector<std::string> order;
    for (const auto& row : game->Popups().achievementRegion->achievementDetails)
        order.push_back(row->Key());
    EXPECT_EQ(order, (std::vector<std::string>{"11", "0", "1", "10", "3", "4", "5", "6", "7", "8",
                                               "9", "2"}));
    // Taken doubled through the claim popup's video: twice the tier's rewards, one step on.
    const int wild = game->Upgrades().WildCardLeft();
    Press("AchievementDetail[11].Claim");
    Run(1.0);
    ASSERT_EQ(game->Popups().ShownRegionTypeName(), "ClaimRegion");
    game->Ads().desktopVideo = AdsModify::DesktopVideo::Complete;
    Press("ClaimRegion.DoubleClaim");
    EXPECT_TRUE(game->Popups().claimRegion->doubled);
    EXPECT_EQ(game->Upgrades().WildCardLeft(), wild + 2);
    EXPECT_EQ(achievements.Find("11")->id, 1);
    Press("ClaimRegion.CloseBTN");
    Run(1.0);
    Press("SplashScreenUI.AchievementBTN_OnClick");
    Run(1.0);
    const auto& rows = game->Popups().achievementRegion->achievementDetails;
    const auto next =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row->Key() == "11"; });
    ASSERT_NE(next, rows.end());
    EXPECT_EQ((*next)->row.progress->text, "5/25");
    Press("AchievementRegion.CloseBTN");
    Run(1.0);
    EXPECT_FALSE(game->Popups().ShowingPopup());
    EXPECT_FALSE(game->Ui().Find("AchievementBTN.notify")->active) << "no reward waits any more";
}

// The scenario runner: the lists and the claim popup pressed by name, the dump's missions and
// achievements, and a claim that pays once and stays claimed across a restart the same day.
TEST(MissionSimTest, ARowIsClaimedByNameThroughTheClaimPopupOnce) {
    TempFolder folder;
    auto sim = [&](const char* now, const std::vector<std::string>& buttons) {
        std::ofstream script(folder / "input.jsonl");
        script << R"({"t":0.5,"button":"SplashScreenUI.OnAgreementToggleChange"})"
               << "\n"
               << R"({"t":0.7,"button":"SplashScreenUI.OnEnterGameBtnClick"})"
               << "\n";
        double t = 2.0;
        for (const std::string& button : buttons)
            script << R"({"t":)" << (t += 1.0) << R"(,"button":")" << button << "\"}\n";
        script.close();
        std::string error;
        const auto args = sim::ParseSimArgs(
            {"--from-start", "--seed", "98", "--now", now, "--data-dir", (folder / "data").string(),
             "--input", (folder / "input.jsonl").string(), "--seconds", std::to_string(t + 1.0),
             "--dump", "-"},
            error);
        EXPECT_TRUE(args) << error;
        std::ostringstream out, err;
        EXPECT_EQ(sim::RunSim(*args, out, err), 0) << err.str();
        return json::parse(out.str());
    };
    // The first mode tap of the day counts the play mission and the Easy achievement.
    json dump = sim("2026-03-09T10:00:00",
                    {"SplashScreenUI.ClassicBTN_OnClick", "SplashScreenUI.ClassicEasyBtnClick"});
    ASSERT_EQ(dump["missions"].size(), 6u);
    EXPECT_EQ(dump["missions"][2], (json{{"id", 0},
                                         {"desc", "开始1局经典模式"},
                                         {"currValue", 1},
                                         {"targetValue", 1},
                                         {"isComplete", true},
                                         {"isClaim", false}}));
    EXPECT_EQ(dump["dailyType"], "DeleteRow");
    EXPECT_EQ(dump["dailyMode"], false);
    EXPECT_EQ(dump["achievements"]["1"],
              (json{{"tier", 0}, {"totalValue", 1}, {"isComplete", false}, {"isClaim", false}}));

    // Later that day: claimed from the list, then pressed again once the list reopens.
    const std::vector<std::string> claimTwice{"SplashScreenUI.MissionBTN_OnClick",
                                              "DailyMissionDetail[2].Claim",
                                              "ClaimRegion.Claim",
                                              "ClaimRegion.CloseBTN",
                                              "SplashScreenUI.MissionBTN_OnClick",
                                              "DailyMissionDetail[2].Claim"};
    dump = sim("2026-03-09T12:00:00", claimTwice);
    EXPECT_EQ(dump["missions"][2]["isClaim"], true);
    EXPECT_EQ(dump["popup"], "DailyMissionRegion") << "a claimed row opens no claim popup";
    EXPECT_EQ(dump["save"]["TimeStopLeft"], 1) << "the play mission pays one stop-timer, once";
    dump = sim("2026-03-09T13:00:00", {"SplashScreenUI.MissionBTN_OnClick"});
    EXPECT_EQ(dump["missions"][2]["isClaim"], true);
    EXPECT_EQ(dump["save"]["TimeStopLeft"], 1);
    EXPECT_EQ(dump["achievements"]["1"]["totalValue"], 1);
}

}  // namespace
}  // namespace tilerise
