/*
 * Plays the way from a running game through pause, revive offer and game over, and back again,
 * using the real popups. A test starts a game, brings the board into a state, presses buttons by
 * region and handler name, then looks at the popup that is up and at what the save, the ads record
 * and the board hold. Time moves through Frame and Run, so a half-second Run often stands before a
 * popup check to let the popup change.
 */
#include "ScreensWorld.h"
#include "common/MissionCounters.h"
#include "presentation/HapticBridge.h"
#include "presentation/ThemeManager.h"
#include "screens/ContinueRegion.h"
#include "screens/CountdownRegion.h"
#include "screens/GameOverRegion.h"

namespace tilerise::test {
namespace {

using InGameFlowTest = ScreensWorld;

TEST_F(InGameFlowTest, TheCountdownTakesPointNineSecondsPlusItsDelay) {
    Play(GameBoardLevel::Easy);
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        board().EnsurePaused(false);
        const double start = Now();
        board().CountdownAndUnPause(delay);
        if (delay == 0.0f) {
            EXPECT_EQ(game->Countdown().label, "2") << "2 shows in the same frame";
        }
        while (board().IsPaused() && Now() - start < 3.0) Frame(0.01);
        // The last 0.01 step may overshoot, so one and a half frames are allowed around 0.9 s, or
        // 1.4 s with the delay. Should the board never resume, the loop gives up after 3 s and
        // this check fails.
        EXPECT_NEAR(Now() - start, 0.9 + delay, 0.0151);
    }
}

TEST_F(InGameFlowTest, ARestartedCountdownNeverRunsTheOldCallback) {
    Play(GameBoardLevel::Easy);
    int oldRuns = 0, newRuns = 0;
    game->Countdown().StartCountdown([&] { ++oldRuns; }, 0.0f);
    Run(0.5);
    // The old countdown is still 0.4 s short of its end. The new one needs 0.2 + 0.9 = 1.1 s, so
    // the 2 s that follow leave time for either callback to show itself.
    game->Countdown().StartCountdown([&] { ++newRuns; }, 0.2f);
    Run(2.0);
    EXPECT_EQ(oldRuns, 0);
    EXPECT_EQ(newRuns, 1);
}

TEST_F(InGameFlowTest, TheContinueOfferCountsFromFiveToZeroThenEndsTheGame) {
    Play(GameBoardLevel::Easy);
    const int ticksBefore = game->Haptics().Count(HapticMoment::ClockTick);
    board().CheckGameOver();
    ContinueRegion& offer = *page().continueRegion;
    // Seeded with the first label so that back() is valid in the loop, which then stores a label
    // only when it changes.
    std::vector<std::string> shown{offer.sliderSecondLabel->text};
    while (offer.CountingDown()) {
        Frame();
        if (shown.back() != offer.sliderSecondLabel->text)
            shown.push_back(offer.sliderSecondLabel->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"05", "04", "03", "02", "01", "00"}));
    // ticksBefore was read before the offer opened, so a tick along with the first label would
    // count too: six labels, five ticks.
    EXPECT_EQ(game->Haptics().Count(HapticMoment::ClockTick) - ticksBefore, 5);
    EXPECT_TRUE(page().continueRegion->gameOver);
    Run(0.5);
    EXPECT_EQ(Popup(), "GameOverRegion");
}

TEST_F(InGameFlowTest, WatchingTheReviveVideoPlaysOnAfterTheCountdown) {
    Play(GameBoardLevel::Normal);
    GiveMissionCounters(*game);
    board().CheckGameOver();
    Run(0.5);
    ASSERT_EQ(Popup(), "ContinueRegion");
    Press("ContinueRegion.ContinueWatchBTN_OnClick");
    EXPECT_EQ(game->Ads().record.rewardVideos, (std::vector<std::string>{"revive"}));
    EXPECT_EQ(MissionCount(*game, 4), 1);
    EXPECT_EQ(AchievementCount(*game, "10"), 1);
    EXPECT_FALSE(page().ShowingPopup());
    Run(1.5);
    EXPECT_FALSE(board().IsPaused());
    // With no revive left, the next CheckGameOver would go straight to GameOverRegion.
    EXPECT_EQ(board().ReviveCount, 0);
}

TEST_F(InGameFlowTest, WithoutAVideoTheOfferStopsCountingAndWaitsForCancel) {
    for (auto video : {AdsModify::DesktopVideo::NotReady, AdsModify::DesktopVideo::Skip}) {
        SCOPED_TRACE(static_cast<int>(video));
        Play(GameBoardLevel::Easy);
        game->Ads().desktopVideo = video;
        board().CheckGameOver();
        Run(0.5);
        Press("ContinueRegion.ContinueWatchBTN_OnClick");
        // Longer than the whole count from 05, so an offer that was still counting would have
        // ended the game by now.
        Run(8.0);
        EXPECT_EQ(Popup(), "ContinueRegion") << "the offer no longer times out";
        Press("ContinueRegion.ContinueCancelBTN_OnClick");
        Run(0.5);
        EXPECT_EQ(Popup(), "GameOverRegion");
    }
}

TEST_F(InGameFlowTest, GameOverShowsTheModeScoresAndRewardPoints) {
    Play(GameBoardLevel::Hard);
    // A Chinese device shows the game's own texts.
    Local::SetLang(Language::Chinese_Simplified);
    // Without a revive left, CheckGameOver skips the offer and opens the game-over region.
    board().ReviveCount = 0;
    board().AddToScore(123);
    const int rewardBefore = SaveManager::LoadedSave().rewardScore;
    board().CheckGameOver();
    Run(0.5);
    ASSERT_EQ(Popup(), "GameOverRegion");
    const GameOverRegion& region = *page().gameOverRegion;
    EXPECT_EQ(region.currentScore->text, "本局得分：123");
    EXPECT_EQ(region.rewardScore->text, "获得积分：24");
    EXPECT_EQ(region.bestScore->text,
              "历史最高：" + std::to_string(SaveManager::LoadedSave().HardBestScore));
    // 123 points earn 24 here, while 200 points on Easy earn 10 in the test of the home buttons,
    // so the credit is not one fixed share of the score.
    EXPECT_EQ(SaveManager::LoadedSave().rewardScore, rewardBefore + 24);
    EXPECT_EQ(board().ReviveCount, 1);
    // The language is shared state, so it is set back for whatever runs next.
    Local::SetLang(Language::English);
}

TEST_F(InGameFlowTest, ChallengeModesNeverOfferARevive) {
    for (auto mode : {GameBoardLevel::Challenge, GameBoardLevel::PureChallenge}) {
        Play(mode);
        // Revives are in hand, so it is the mode that withholds the offer.
        board().ReviveCount = 3;
        board().CheckGameOver();
        Run(0.5);
        EXPECT_EQ(Popup(), "GameOverRegion") << GameBoardLevelName(mode);
    }
}

TEST_F(InGameFlowTest, EveryThirdRetryNeedsAWatchedVideo) {
    Play(GameBoardLevel::Easy);
    game->Ads().desktopVideo = AdsModify::DesktopVideo::NotReady;
    int newGames = 0;
    auto subscription = Board::OnNewGame.Subscribe([&] { ++newGames; });
    const char* buttons[] = {"PausedRegion.RetryBTN_OnClick", "GameOverRegion.RetryBTN_OnClick",
                             "PausedRegion.RetryBTN_OnClick", "GameOverRegion.RetryBTN_OnClick"};
    // Both retry buttons share one count. The third press asks for a video, gets none and starts
    // no game, so the total stays at 2; the fourth starts one again without asking.
    const int expected[] = {1, 2, 2, 3};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (std::string(buttons[i]).starts_with("Paused"))
            board().EnsurePaused(true);
        else
            page().ShowGameOverRegion();
        Run(0.5);
        Press(buttons[i]);
        EXPECT_EQ(newGames, expected[i]);
        Run(1.5);
    }
    EXPECT_EQ(game->Ads().record.rewardVideos, (std::vector<std::string>{"retry"}));
}

TEST_F(InGameFlowTest, HomeFromPauseCreditsTheGameAndHomeFromGameOverShowsTheStartScreen) {
    Play(GameBoardLevel::Easy);
    board().AddToScore(200);
    const int rewardBefore = SaveManager::LoadedSave().rewardScore;
    board().EnsurePaused(true);
    Run(0.5);
    Press("PausedRegion.HomeBTN_OnClick");
    Run(0.5);
    EXPECT_EQ(Popup(), "GameOverRegion");
    EXPECT_EQ(SaveManager::LoadedSave().rewardScore, rewardBefore + 10);
    EXPECT_EQ(page().gameOverRegion->currentScore->text, Local::Localize("本局得分：") + "200");

    board().setPlayTimes(2);
    // Read once the game-over region is already up, so the one added below comes from Cancel and
    // not from showing the region.
    const int overs = SaveManager::LoadedSave().gameOverCount;
    Press("GameOverRegion.Cancel_OnClick");
    EXPECT_EQ(board().playTimes(), 0);
    EXPECT_EQ(game->Ads().record.fullVideoOrInterstitials, 1);
    EXPECT_EQ(SaveManager::LoadedSave().gameOverCount, overs + 1);
    EXPECT_TRUE(splash().Showing());
    EXPECT_FALSE(game->HUD().isPlaying);
    EXPECT_EQ(board().BoardLevel, GameBoardLevel::Easy);
    EXPECT_TRUE(board().IsPaused());
}

TEST_F(InGameFlowTest, SettingsFromGameOverAndBack) {
    Play(GameBoardLevel::Easy);
    page().ShowGameOverRegion();
    Run(0.5);
    Press("GameOverRegion.SettingsBTN_OnClick");
    // There is no Run in between: the popup changes within the press itself, and closing must lead
    // back to the region that settings was opened from.
    EXPECT_EQ(Popup(), "SettingsRegion");
    Press("SettingsRegion.CloseBTN_OnClick");
    EXPECT_EQ(Popup(), "GameOverRegion");
}

TEST_F(InGameFlowTest, GoingToTheBackgroundOverContinueOrGameOverKeepsThatRegion) {
    Play(GameBoardLevel::Easy);
    board().CheckGameOver();
    Run(0.5);
    game->OnApplicationPause(true);
    Run(0.5);
    EXPECT_EQ(Popup(), "ContinueRegion");
    Press("ContinueRegion.ContinueCancelBTN_OnClick");
    Run(0.5);
    game->OnApplicationPause(true);
    Run(0.5);
    EXPECT_EQ(Popup(), "GameOverRegion");
}

TEST_F(InGameFlowTest, TheThemeButtonCyclesBlackRedWhiteAndIgnoresBrownAndPink) {
    Play(GameBoardLevel::Easy);
    // Each pair sets its own starting theme, so brown and pink, which the button never leads to
    // from the other three, can be tested as well.
    const std::pair<ThemeType, ThemeType> cases[] = {{ThemeType::White, ThemeType::Black},
                                                     {ThemeType::Black, ThemeType::Red},
                                                     {ThemeType::Red, ThemeType::White},
                                                     {ThemeType::Brown, ThemeType::Brown},
                                                     {ThemeType::Pink, ThemeType::Pink}};
    for (const auto& [from, to] : cases) {
        ThemeManager::CurrentThemeType = from;
        Press("MainUI.OnDarkModeBTN");
        EXPECT_EQ(ThemeManager::CurrentThemeType, to) << ThemeTypeName(from);
    }
}

TEST_F(InGameFlowTest, ThePauseButtonPausesBehindThePausePopupAndAsksForAnInterstitial) {
    Play(GameBoardLevel::Easy);
    Press("MainUI.PauseBTN_OnClick");
    EXPECT_TRUE(board().IsPaused());
    // A pause leaves isPlaying set, unlike going home from game over, which clears it.
    EXPECT_TRUE(game->HUD().isPlaying);
    EXPECT_EQ(game->Ads().record.interstitials, 1);
    Run(0.5);
    EXPECT_EQ(Popup(), "PausedRegion");
    EXPECT_FALSE(CanPress("MainUI.PauseBTN_OnClick")) << "the page covers the HUD";
}

}  // namespace
}  // namespace tilerise::test
