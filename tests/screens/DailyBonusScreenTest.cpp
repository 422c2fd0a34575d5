/*
 * Plays the daily bonus popup on a clock set by hand and checks what a claim pays, which days are
 * coloured, which buttons can be pressed and what is stored. StartOn launches a game at a day and
 * hour, OpenPopup goes to the popup, and Press makes the claims. A second StartOn stands for a
 * later launch over the same folder, so earlier claims carry over unless Forget has emptied it.
 * SignRefresh counts the plain claims left and DoubleRefresh the doubled ones; both stand at 1 on
 * a fresh first day.
 */
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "ScreensWorld.h"
#include "daily/DailyBonus.h"
#include "engine/Files.h"
#include "engine/WallClock.h"
#include "screens/DailyBonusRegion.h"
#include "screens/DeleteRowUpgradeUI.h"
#include "screens/WildCardUpgradeUI.h"

namespace tilerise::test {
namespace {
using namespace std::chrono_literals;

constexpr const char* Sign = "SplashScreenUI.SignBTN_OnClick";
constexpr const char* Claim = "DailyBonusRegion.ClaimBTN_OnClick";
constexpr const char* Double = "DailyBonusRegion.DoubleClaimBTN_OnClick";
constexpr const char* Close = "DailyBonusRegion.CloseBTN_OnClick";

// At(23, 20) is 20:00 on 23 December in local time. The step to UTC is left to the clock, which
// gets its offset separately.
engine::WallClock::LocalTime At(int d, int h) {
    using namespace std::chrono;
    return local_days{year{2026} / December / day{static_cast<unsigned>(d)}} + hours{h};
}

// The daily bonus popup opened from the start screen, on a wall clock of the test's.
class DailyBonusScreenTest : public ScreensWorld {
  protected:
    // A start on that day and hour (UTC+8), past the consent page, on the start screen.
    void StartOn(int day, int hour) {
        // The clock has to be in place before Make, so that the new game starts on the chosen day.
        wall = engine::ManualWallClock(At(day, hour), 8h);
        wallClock = &wall;
        Make(true);
        // Sets the two consent flags directly instead of clicking through the page, then gives the
        // start screen half a second to settle.
        splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
        Run(0.5);
    }
    // A device that never ran the game.
    void Forget() {
        // The game goes first, so that it cannot write into the folder once the files are removed.
        // The folder itself stays for the next start.
        game.reset();
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove_all(entry.path());
    }
    // A failed ASSERT_EQ leaves only this helper; the test that called it runs on.
    void OpenPopup() {
        Press(Sign);
        Run(0.3);
        ASSERT_EQ(Popup(), "DailyBonusRegion");
    }
    DailyBonusRegion& region() { return *page().dailyBonusRegion; }
    DailyBonus& rules() { return *game->Daily().Bonus(); }
    int Boosters(UpgradeType type) {
        const UpgradeControl& u = game->Upgrades();
        switch (type) {
            case UpgradeType::PauseTime:
                return u.PauseTimeLeft();
            case UpgradeType::WildCard:
                return u.WildCardLeft();
            case UpgradeType::DeleteRow:
                return u.DeleteRowLeft();
            case UpgradeType::ChangeCard:
                return u.ChangeCardLeft();
        }
        return 0;
    }
    // A claimed day is recognised by the colour of its label. The index starts at zero, so day 1
    // is 0.
    bool Claimed(int dayIndex) {
        return region().dayLabels[dayIndex]->color == region().claimedColor;
    }
    // Saves first, so that the file read back holds the values of this moment.
    nlohmann::json Preferences() {
        game->Preferences().Save();
        return nlohmann::json::parse(*engine::ReadFile(folder / "preferences.json"));
    }

    engine::ManualWallClock wall;
};

TEST_F(DailyBonusScreenTest, TheStartScreenButtonOpensTheDayToClaimAndAClaimPaysItOut) {
    StartOn(23, 20);
    OpenPopup();
    EXPECT_EQ(region().dailyRewardText->text, "DAILY REWARD");
    EXPECT_EQ(region().day1Text->text, "DAY 1");
    EXPECT_EQ(region().claimNowText->text, "CLAIM NOW");
    EXPECT_TRUE(CanPress(Claim));
    EXPECT_TRUE(CanPress(Double));
    EXPECT_FALSE(Claimed(0));

    Press(Claim);
    // Day 1 pays one DeleteRow. The claim takes SignRefresh from 1 to 0 and the streak from 0 to
    // 1, but leaves the doubled claim open.
    EXPECT_TRUE(page().playerRewardReceived);
    EXPECT_EQ(Boosters(UpgradeType::DeleteRow), 1);
    EXPECT_EQ(rules().Streak(), 1);
    EXPECT_EQ(rules().SignRefresh()->Value(), 0);
    EXPECT_TRUE(Claimed(0));
    EXPECT_FALSE(Claimed(1));
    EXPECT_FALSE(CanPress(Claim));
    EXPECT_TRUE(CanPress(Double)) << "the video can still double today's claim";
    // The "+1" leaves from day 1's label for the bomb button and lands with the new count.
    const auto& flying = game->Boosters().DeleteRow().Flying();
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->from, region().dayLabels[0]->ScreenRect().Center());
    // 1 marks a claim of today that a video can still double. It goes back to 0 after doubling, or
    // when the popup is opened on a later day.
    EXPECT_EQ(Preferences()["int"]["isRecord"], 1);
    EXPECT_EQ(Preferences()["int"]["daily_int_SignRefresh"], 0);

    // Opened from the start screen, closing leaves the board paused behind it.
    Press(Close);
    // Long enough for the "+1" to land, and for a countdown to unpause the board if closing had
    // wrongly started one.
    Run(1.5);
    EXPECT_EQ(Popup(), "");
    EXPECT_TRUE(board().IsPaused());
    EXPECT_FALSE(game->Countdown().IsActive());
    EXPECT_EQ(game->Boosters().DeleteRow().usesLeftLabel->text, "1");

    // Later the same day the popup opens with today's claim gone and the days so far coloured.
    StartOn(23, 22);
    OpenPopup();
    EXPECT_TRUE(CanPress(Double));
    EXPECT_FALSE(CanPress(Claim));
    EXPECT_TRUE(Claimed(0));
    EXPECT_FALSE(Claimed(1));
}

TEST_F(DailyBonusScreenTest, ADoubledClaimGivesTheDaysRewardTwiceWithOrWithoutTheClaimFirst) {
    struct Case {
        const char* name;
        bool claimFirst;
    };
    for (const Case c : {Case{"double only", false}, Case{"claim, then double", true}}) {
        SCOPED_TRACE(c.name);
        // The second case must start on day 1 again, without the streak and boosters of the first.
        Forget();
        StartOn(23, 20);
        OpenPopup();
        EXPECT_TRUE(game->Splash().signBtn->Pulsing());
        EXPECT_TRUE(game->Splash().signBtn->notify->active);
        // Both ways end with two boosters: the claim pays one and the double one more, or the
        // double alone pays both.
        if (c.claimFirst) Press(Claim);
        Press(Double);
        EXPECT_EQ(game->Ads().record.rewardVideos.back(), "double_claim");
        EXPECT_EQ(Boosters(UpgradeType::DeleteRow), 2);
        EXPECT_EQ(rules().Streak(), 1) << "the ladder climbs once";
        EXPECT_FALSE(CanPress(Claim));
        EXPECT_FALSE(CanPress(Double));
        EXPECT_TRUE(Claimed(0));
        EXPECT_FALSE(Claimed(1));
        // Only the labels of the doubled day are scaled: day 1 goes from *1 to *2 while day 2
        // keeps *1.
        EXPECT_EQ(region().plusDay1->text, "*2");
        EXPECT_EQ(region().plusDay2->text, "*1");
        EXPECT_EQ(rules().DoubleRefresh()->Value(), 0);
        // Doubling takes one from SignRefresh even if the claim already did: 1 - 1 - 1 = -1,
        // against 1 - 1 = 0 without it. A value below zero therefore also means that no claim is
        // left.
        EXPECT_EQ(rules().SignRefresh()->Value(), c.claimFirst ? -1 : 0);
        EXPECT_EQ(Preferences()["int"]["isRecord"], 0);
        // The start screen's button calms down once no double claim is left today.
        EXPECT_FALSE(game->Splash().signBtn->Pulsing());
        EXPECT_FALSE(game->Splash().signBtn->notify->active);
    }
}

TEST_F(DailyBonusScreenTest, ADoubleClaimTheDayAfterAnUndoubledClaimShowsTheNewDay) {
    StartOn(23, 20);
    OpenPopup();
    Press(Claim);
    EXPECT_EQ(Preferences()["int"]["isRecord"], 1);
    Press(Close);

    // Only twelve hours later, yet a new day: the next claim does not wait for a full 24 hours.
    StartOn(24, 8);
    OpenPopup();
    EXPECT_EQ(Preferences()["int"]["isRecord"], 0) << "yesterday's claim is not today's";
    Press(Double);
    // Yesterday's claim brought the streak to 1, so the double pays day 2, one WildCard times two,
    // and not day 1 again.
    EXPECT_EQ(Boosters(UpgradeType::WildCard), 2);
    EXPECT_EQ(region().plusDay2->text, "*2");
    EXPECT_EQ(region().plusDay1->text, "*1");
    EXPECT_TRUE(Claimed(1));
    EXPECT_FALSE(Claimed(2));
}

TEST_F(DailyBonusScreenTest, WithoutAVideoNothingChangesAndASkippedOneSpendsTheDay) {
    StartOn(23, 20);
    OpenPopup();
    game->Ads().desktopVideo = AdsModify::DesktopVideo::NotReady;
    Press(Double);
    // With no video ready nothing is spent, so the player can press the button again later.
    EXPECT_EQ(rules().DoubleRefresh()->Value(), 1);
    EXPECT_EQ(rules().SignRefresh()->Value(), 1);
    EXPECT_TRUE(CanPress(Double));

    game->Ads().desktopVideo = AdsModify::DesktopVideo::Skip;
    Press(Double);
    // A skipped video uses up both claims of the day, but pays no booster and does not move the
    // streak.
    EXPECT_EQ(rules().DoubleRefresh()->Value(), 0);
    EXPECT_EQ(rules().SignRefresh()->Value(), 0);
    EXPECT_EQ(Boosters(UpgradeType::DeleteRow), 0);
    EXPECT_EQ(rules().Streak(), 0);
}

TEST_F(DailyBonusScreenTest, TheSeventhDaySendsAPlusOneToEachButtonAndTheWeekStartsAgain) {
    StartOn(23, 20);
    // Stands in for six days of claims. It must be set before the popup opens, so that the popup
    // shows six days as claimed.
    SaveManager::LoadedSave().DailyBonusClaimedStreak = 6;
    OpenPopup();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Claimed(i)) << i;
    Press(Claim);
    EXPECT_EQ(Boosters(UpgradeType::PauseTime), 1);
    EXPECT_EQ(Boosters(UpgradeType::WildCard), 1);
    // Day 7 pays three kinds at once, one PauseTime, one WildCard and two DeleteRow, and their
    // flights start from the same label.
    EXPECT_EQ(Boosters(UpgradeType::DeleteRow), 2);
    EXPECT_TRUE(Claimed(6));
    const engine::Vec2 day7 = region().dayLabels[6]->ScreenRect().Center();
    ASSERT_TRUE(game->Boosters().TimePause().Flying());
    ASSERT_TRUE(game->Boosters().WildCard().Flying());
    ASSERT_TRUE(game->Boosters().DeleteRow().Flying());
    EXPECT_EQ(game->Boosters().TimePause().Flying()->from, day7);
    EXPECT_EQ(game->Boosters().WildCard().Flying()->from, day7);
    Press(Close);

    // The next day, a new week: day 1 again, nothing coloured.
    StartOn(24, 8);
    OpenPopup();
    // The week starts again with the next day, not with the seventh claim, after which day 7 was
    // still coloured.
    EXPECT_EQ(rules().Streak(), 0);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(Claimed(i)) << i;
    EXPECT_TRUE(CanPress(Claim));
}

TEST_F(DailyBonusScreenTest, ADoubledClaimScalesTheAmountsOfThatDayOnly) {
    StartOn(23, 20);
    DailyBonusRegion& r = region();
    // A rate other than the usual two shows that the texts follow this field and not a fixed
    // factor.
    r.subRate = 3;
    // One inner list for each day, since days 6 and 7 have several labels. Flattened, day 6 takes
    // places 5 and 6 and day 7 places 7 to 9.
    const std::vector<std::vector<engine::ui::Label*>> days = {
        {r.plusDay1},
        {r.plusDay2},
        {r.plusDay3},
        {r.plusDay4},
        {r.plusDay5},
        {r.plus1Day6, r.plus2Day6},
        {r.plus1Day7, r.plus2Day7, r.plus3Day7}};
    auto texts = [&] {
        std::vector<std::string> all;
        for (const auto& day : days)
            for (const engine::ui::Label* label : day) all.push_back(label->text);
        return all;
    };
    const std::vector<std::string> shipped = texts();
    EXPECT_EQ(shipped, (std::vector<std::string>{"*1", "*1", "*2", "*1", "*2", "*1", "*1", "*1",
                                                 "*1", "*2"}));
    // Days count from 1 to 7 here, unlike the label index. Numbers outside that range must leave
    // the texts as they are.
    for (int i : {0, 8, -1}) {
        r.UpdateText(i);
        EXPECT_EQ(texts(), shipped) << i;
    }
    r.UpdateText(7);
    EXPECT_EQ(r.plus1Day7->text, "*3");
    EXPECT_EQ(r.plus2Day7->text, "*3");
    // The shipped amount is multiplied, not replaced: *2 becomes *6 where *1 becomes *3.
    EXPECT_EQ(r.plus3Day7->text, "*6");
    EXPECT_EQ(r.plus1Day6->text, "*1");
    r.UpdateText(6);
    EXPECT_EQ(r.plus2Day6->text, "*3");
}

TEST_F(DailyBonusScreenTest, WithoutTimerEntriesTheButtonOpensNothing) {
    std::string error;
    auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
    GameOptions options;
    options.dataFolder = folder.Path();
    options.fromStart = true;
    // Built by hand from board settings and options instead of with Make, so that no timer entries
    // reach the game.
    game = std::make_unique<Game>(*settings, options);
    splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
    Run(0.5);
    Press(Sign);
    Run(0.3);
    EXPECT_EQ(Popup(), "");
    EXPECT_FALSE(game->Splash().signBtn->notify->active);
}

}  // namespace
}  // namespace tilerise::test
