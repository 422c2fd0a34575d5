/*
 * Drives a whole game through the GameWorld fixture. Each test sets up a board with Play, acts
 * through the board, the keys or the application calls, and lets time pass with Run or Frame.
 * Popups are mostly checked by the last entry in the list of requests, and saves by the file or
 * the loaded record.
 */
#include "common/GameWorld.h"
#include "common/SavedRecord.h"
#include "engine/Log.h"
#include "state/SaveManager.h"

namespace tilerise::test {
namespace {

// The game flow around the board: the popups a game-over check and a pause ask for, the
// countdown before the board resumes, the back key and the app going to the background.
using FlowTest = GameWorld;

// Listed from the top row down: the 9 in the first line is the tile found at column 4, row 5. All
// six rows are full and no two neighbours are equal, so a new row has no room and ends the game.
const std::vector<std::vector<int>> kFullTop = {{1, 2, 1, 2, 9, 2}, {2, 1, 2, 1, 2, 1},
                                                {1, 2, 1, 2, 1, 2}, {2, 1, 2, 1, 2, 1},
                                                {1, 2, 1, 2, 1, 2}, {2, 1, 2, 1, 2, 1}};

// Ends the same game twice in each mode. Easy and Hard offer Continue the first time and GameOver
// the second, although PlayerActivatedContinue is never called: the offer alone uses up the
// chance.
TEST_F(FlowTest, ReviveOncePerGameWhereTheModeAllowsIt) {
    struct Case {
        GameBoardLevel mode;
        std::vector<PopupRegion> expected;
    };
    const Case cases[] = {
        {GameBoardLevel::Easy, {PopupRegion::Continue, PopupRegion::GameOver}},
        {GameBoardLevel::Hard, {PopupRegion::Continue, PopupRegion::GameOver}},
        {GameBoardLevel::Challenge, {PopupRegion::GameOver, PopupRegion::GameOver}},
        {GameBoardLevel::PureChallenge, {PopupRegion::GameOver, PopupRegion::GameOver}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameBoardLevelName(c.mode));
        Play(c.mode, kFullTop);
        std::vector<PopupRegion> shown;
        for (int i = 0; i < 2; ++i) {
            // Emptied so that back() below can only be a popup asked for in this round.
            game->Popups().requests.clear();
            // The first round's popup leaves the board paused, so it has to be released before the
            // next row.
            board().UnPauseGame();
            board().AddRow();
            ASSERT_FALSE(game->Popups().requests.empty());
            shown.push_back(game->Popups().requests.back());
            EXPECT_TRUE(board().IsPaused());
        }
        EXPECT_EQ(shown, c.expected);
    }
}

// Of the six tiles in row 5 only the 9 stays, in its own column, and the time to the next row
// starts again from the logged 16.
TEST_F(FlowTest, ReviveClearsTheTopRowButItsHighestTile) {
    Play(GameBoardLevel::Easy, kFullTop);
    board().AddRow();
    engine::LogCapture log;
    board().PlayerActivatedContinue();
    EXPECT_TRUE(log.Contains("PlayerActivatedContinue Current New Row Delta value is 16"));
    EXPECT_EQ(board().TotalOccupiedInRow(5), 1);
    EXPECT_EQ(At(4, 5), 9);
    EXPECT_FLOAT_EQ(board().timeUntilNewRow, 16.0f);
    // The board resumes at the end of the countdown.
    EXPECT_TRUE(board().IsPaused());
    Run(1.0);
    EXPECT_FALSE(board().IsPaused());
}

TEST_F(FlowTest, PauseGatesTheTimerAndInputAndATimeStopOutlastsIt) {
    Play(GameBoardLevel::Easy);
    board().EnsurePaused(true);
    EXPECT_FALSE(board().timerGoing);
    EXPECT_FALSE(board().AcceptInput());
    EXPECT_FALSE(game->Levels().ObserveGame);
    EXPECT_EQ(game->Popups().requests.back(), PopupRegion::Pause);
    // The time left must be the same after a second of paused play.
    const float left = board().timeUntilNewRow;
    Run(1.0);
    EXPECT_FLOAT_EQ(board().timeUntilNewRow, left);
    board().CountdownAndUnPause(0.0f);
    Run(1.0);
    EXPECT_FALSE(board().IsPaused());
    EXPECT_TRUE(board().AcceptInput());
    EXPECT_TRUE(board().timerGoing);
    // A pause that ends while the time-stop runs leaves the timer off.
    board().EnsurePaused(false);
    game->Upgrades().timerFrozen = true;
    // Unpausing normally starts the timer again, as seen above; with timerFrozen set it must not.
    board().UnPauseGame();
    EXPECT_FALSE(board().timerGoing);
    game->Upgrades().timerFrozen = false;
}

TEST_F(FlowTest, BackKeyQuitsAPlayAndEscapePausesIt) {
    Play(GameBoardLevel::Easy);
    game->HUD().splashScreenShown = true;
    // Both keys are tried on the start screen first, where they must neither quit nor pause.
    for (engine::Key key : {engine::Key::Back, engine::Key::Escape}) {
        game->GetInput().PressKey(key);
        Frame();
    }
    EXPECT_FALSE(game->QuitRequested()) << "neither key leaves the start screen";
    EXPECT_FALSE(board().IsPaused());
    game->HUD().splashScreenShown = false;

    game->GetInput().PressKey(engine::Key::Escape);
    Frame();
    EXPECT_FALSE(game->QuitRequested());
    EXPECT_TRUE(board().IsPaused());
    EXPECT_EQ(game->Popups().requests.back(), PopupRegion::Pause);

    Run(0.5);
    game->Popups().ClosePopup(false);
    // Back is pressed on a running board with its popup closed, to show that it quits from play
    // rather than from the pause.
    board().UnPauseGame();
    game->GetInput().PressKey(engine::Key::Back);
    Frame();
    EXPECT_TRUE(game->QuitRequested());
}

// The first Escape closes the pause popup, which leads into the countdown; the second stops that
// countdown and shows the popup again.
TEST_F(FlowTest, EscapeDuringTheCountdownBringsThePausePopupBack) {
    Play(GameBoardLevel::Easy);
    board().EnsurePaused(true);
    Run(0.5);
    game->GetInput().PressKey(engine::Key::Escape);
    Frame();
    ASSERT_FALSE(game->Popups().ShowingPopup());
    // This wait has to end inside the countdown; the assertion after it stops the test if it does
    // not.
    Run(0.8);
    ASSERT_TRUE(game->Countdown().IsActive());
    game->GetInput().PressKey(engine::Key::Escape);
    Frame();
    EXPECT_FALSE(game->Countdown().IsActive());
    Run(2.0);
    EXPECT_TRUE(board().IsPaused()) << "the stopped countdown resumes nothing";
    EXPECT_EQ(game->Popups().ShownRegionTypeName(), "PausedRegion");
}

TEST_F(FlowTest, QuittingWritesTheGameInProgress) {
    Play(GameBoardLevel::Easy, {{3, 4}});
    // Removed after Play, so a file found later was written by the quit. It must be there as soon
    // as the call returns, which means the background write has been waited for.
    std::filesystem::remove(SaveManager::GameSavePath());
    game->OnApplicationQuit();
    ASSERT_TRUE(std::filesystem::exists(SaveManager::GameSavePath()));
    EXPECT_EQ(SavedRecord().GameState.Cells[0].Value, 3);
}

TEST_F(FlowTest, GoingToTheBackgroundWritesTheSaveAndPausesUnlessOnTheStartScreen) {
    for (bool splash : {true, false}) {
        Play(GameBoardLevel::Easy, {{3, 4}});
        game->HUD().splashScreenShown = splash;
        // Removed in both passes, or the file from the first would satisfy the second.
        std::filesystem::remove(SaveManager::GameSavePath());
        game->OnApplicationPause(true);
        EXPECT_TRUE(std::filesystem::exists(SaveManager::GameSavePath()));
        // Only a game in play is paused: with the start screen up the board keeps running, yet the
        // save is written in both cases.
        EXPECT_EQ(board().IsPaused(), !splash);
        EXPECT_EQ(SaveManager::LoadedSave().GameState.Cells[0].Value, 3);
    }
    game->HUD().splashScreenShown = false;
}

}  // namespace
}  // namespace tilerise::test
