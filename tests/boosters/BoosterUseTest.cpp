/*
 * Plays the four boosters through the whole game: the bomb, the wild card, the timer stop and the
 * card change. Input goes in as presses, taps and drags from the bar's buttons, frames are run,
 * and the result is read from the board, the stock left, the bar's pictures and the save file.
 * Every kind starts with a stock of 5. Many tests reset the write counter right before the use,
 * because a use should write the save file once. Long presses depend on game time, so the waits
 * are chosen around a hold time of about 2 s.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/BoosterWorld.h"
#include "common/MissionCounters.h"

namespace tilerise::test {
namespace {

// Adds a fixed starting row and a complete long press to the shared booster world.
class BoosterUseTest : public BoosterWorld {
  protected:
    // Row 0 holds 1 … 6 from the left; the row timer stays still so no row rises mid-test.
    void PlayStill(GameBoardLevel mode = GameBoardLevel::Easy) {
        Play(mode, {{1, 2, 3, 4, 5, 6}});
        // Set after Play, so that it has the last word over what starting a game does to the
        // timer.
        board().timerGoing = false;
    }
    // The press and the release each get a frame of their own, so the game sees both, and the hold
    // lasts the given time between them.
    void LongPress(int gx, int gy, double seconds) {
        Press(gx, gy);
        Frame();
        Run(seconds);
        Release();
        Frame();
    }
    int RowCount(int y) { return board().TotalOccupiedInRow(y); }
};

// The bomb clears the bottom row except for its highest tile, so of 1 to 6 only the 6 is left.
TEST_F(BoosterUseTest, LongPressBombFiresAfterTheHoldTimeAndWritesTheSaveOnce) {
    PlayStill();
    GiveMissionCounters(*game);
    Press(2, 0);
    Frame();
    Run(1.9);
    EXPECT_EQ(RowCount(0), 6) << "fired before the hold time";
    // Reset at 1.9 s, just before the bomb fires, so only its own writes are counted.
    ResetWrites();
    Run(0.2);
    EXPECT_EQ(Writes(), 2) << "the save file once, and the preferences for the bomb's achievement";
    EXPECT_EQ(RowCount(0), 1);
    EXPECT_EQ(At(5, 0), 6) << "the highest tile stays";
    EXPECT_EQ(control().DeleteRowLeft(), 4);
    EXPECT_EQ(SaveFile()["DeleteRowLeft"], 4);
    EXPECT_EQ(bar().DeleteRow().usesLeftLabel->text, "4");
    EXPECT_EQ(AchievementCount(*game, "7"), 1);
    Release();
    Frame();
}

// The finger rests on the tile for 1.0 s and then for 1.5 s. Together that is over the hold time,
// but neither stretch is long enough alone, so the first second must not be carried over.
TEST_F(BoosterUseTest, PressingOffTheTileOrLettingGoStopsTheLongPress) {
    PlayStill();
    Press(2, 0);
    Frame();
    Run(1.0);
    MoveTo(2, 3);  // onto empty space
    Frame();
    MoveTo(2, 0);
    Run(1.5);
    EXPECT_EQ(RowCount(0), 6);
    EXPECT_EQ(control().DeleteRowLeft(), 5);
}

TEST_F(BoosterUseTest, ThreeLongPressBombsStartTheCooldownAndItsCoverDrains) {
    PlayStill();
    // The 6 survives each bomb as the highest tile, so (5, 0) can be pressed again and again.
    for (int i = 0; i < 3; ++i) LongPress(5, 0, 2.2);
    EXPECT_EQ(control().DeleteRowLeft(), 2);
    auto& cover = *bar().DeleteRow().cooldownCover;
    EXPECT_TRUE(cover.active);
    // Read after the third release, a little after the cooldown really began. The wait counted
    // from here therefore surely reaches its end.
    const double cooldownStart = game->GetClock().Time();

    LongPress(5, 0, 2.5);
    EXPECT_EQ(control().DeleteRowLeft(), 2) << "a fourth long press fired during the cooldown";
    // The cover shows the cooldown left: the fill shrinks with time but is not empty before the
    // end.
    const float early = cover.fillAmount;
    Run(10.0);
    EXPECT_LT(cover.fillAmount, early);
    EXPECT_GT(cover.fillAmount, 0.0f);

    Run(cooldownStart + control().deleteRowCooldown - game->GetClock().Time() + 0.1);
    EXPECT_FALSE(cover.active);
    // Only two bombs are left in stock, so two of the new allowance are used.
    for (int i = 0; i < 2; ++i) LongPress(5, 0, 2.2);
    EXPECT_EQ(control().DeleteRowLeft(), 0) << "three more are allowed after the cooldown";
}

// The allowance and its cooldown hold back long presses only. A dragged bomb fires at any time,
// but starts the cooldown anew.
TEST_F(BoosterUseTest, DraggedBombFiresDuringTheCooldownAndExtendsIt) {
    PlayStill();
    for (int i = 0; i < 3; ++i) LongPress(5, 0, 2.2);
    const double firstEnd = game->GetClock().Time() + control().deleteRowCooldown;
    Run(5.0);

    ResetWrites();
    DragFromButton("DeleteRowUI", 5, 0);
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(control().DeleteRowLeft(), 1) << "the dragged bomb is not held back";
    // The three long presses used up the allowance, and the dragged bomb still counts against it,
    // which takes it below zero.
    EXPECT_EQ(control().deleteRowLeftUntilCooldown, -1);
    EXPECT_FALSE(bar().DeleteRow().IsDragging());

    // Half a second after the first cooldown would have ended. The drag came about 5 s after the
    // last long press, so its own cooldown ends about 5 s after firstEnd and the press does
    // nothing.
    Run(firstEnd - game->GetClock().Time() + 0.5);
    LongPress(5, 0, 2.2);
    EXPECT_EQ(control().DeleteRowLeft(), 1) << "the cooldown the drag started still runs";
    // By now 0.5 + 2.2 + 5.0 = 7.7 s have passed since firstEnd, so the later cooldown is over
    // too.
    Run(5.0);
    LongPress(5, 0, 2.2);
    EXPECT_EQ(control().DeleteRowLeft(), 0);
}

// Dropped on a 10 or on an empty place, the bomb goes back unspent, and the drag ends all the
// same.
TEST_F(BoosterUseTest, DraggedBombSpendsNothingOnHighTilesOrEmptySpace) {
    Play(GameBoardLevel::Easy, {{10, 1, 0, 0, 0, 0}});
    board().timerGoing = false;
    DragFromButton("DeleteRowUI", 0, 0);
    DragFromButton("DeleteRowUI", 3, 3);
    EXPECT_EQ(control().DeleteRowLeft(), 5);
    EXPECT_EQ(RowCount(0), 2);
    EXPECT_FALSE(bar().DeleteRow().IsDragging());
}

// With a touch on a pressure screen the force alone decides. The 3 s at 0.2 are well over the hold
// time and still do nothing.
TEST_F(BoosterUseTest, TouchPressureDecidesOnPressureScreensAndTheMouseStillUsesTheHoldTime) {
    PlayStill();
    engine::InputSnapshot& in = game->GetInput().Edit();
    in.pressureSupported = true;
    in.touches = {engine::Touch{0, engine::TouchPhase::Began, Screen(2, 0), 0.2f}};
    Frame();
    Run(3.0);
    EXPECT_EQ(RowCount(0), 6) << "a light touch never fires, however long";
    // Exactly the threshold is enough, the force need not exceed it.
    game->GetInput().Edit().touches.front().pressure = control().deleteRowPressure;
    Frame();
    EXPECT_EQ(RowCount(0), 1);
    game->GetInput().Edit().touches.front().phase = engine::TouchPhase::Ended;
    Frame();

    Layout({{1, 2, 3, 4, 5, 6}});
    LongPress(2, 0, 2.2);
    EXPECT_EQ(RowCount(0), 1) << "the mouse on a pressure screen uses the hold time";
    // One bomb by pressure and one by the mouse, so 5 goes to 3.
    EXPECT_EQ(control().DeleteRowLeft(), 3);
}

// The drops share one game, so the stock carries over. The 9 becomes a 10 and costs one card, then
// the 10 and the empty place cost nothing and the count stays at 4.
TEST_F(BoosterUseTest, WildCardRaisesTilesUpToNineOnly) {
    struct Case {
        int x, y;
        int before, after, left;
    };
    Play(GameBoardLevel::Easy, {{9, 10, 0, 0, 0, 0}});
    board().timerGoing = false;
    GiveMissionCounters(*game);
    for (const Case& c : {Case{0, 0, 9, 10, 4}, Case{1, 0, 10, 10, 4}, Case{2, 0, 0, 0, 4}}) {
        SCOPED_TRACE(c.before);
        DragFromButton("WildCardUI", c.x, c.y);
        EXPECT_EQ(At(c.x, 0), c.after);
        EXPECT_EQ(control().WildCardLeft(), c.left);
        EXPECT_EQ(SaveFile()["WildCardLeft"], c.left);
        EXPECT_FALSE(bar().WildCard().IsDragging());
    }
    // The two drops without effect did not count towards the achievement.
    EXPECT_EQ(AchievementCount(*game, "8"), 1);
}

TEST_F(BoosterUseTest, DragImagesFollowTheFinger) {
    PlayStill();
    PressButton("WildCardUI");
    Frame();
    ASSERT_TRUE(bar().WildCard().IsDragging());
    MoveTo(3, 4);
    Frame();
    // The picture has to be at the world position of the place under the finger, up to rounding.
    const engine::Vec2 at = board().CoordinatesToPosition({3, 4});
    EXPECT_NEAR(bar().WildCard().curDragVisual->position.x, at.x, 1e-3);
    EXPECT_NEAR(bar().WildCard().curDragVisual->position.y, at.y, 1e-3);
    Release();
    Frame();
    EXPECT_FALSE(bar().WildCard().IsDragging());
}

TEST_F(BoosterUseTest, StopTimerTicksAtItsMarksAndSurvivesAPause) {
    PlayStill();
    board().timerGoing = true;
    // The haptics count from the start of the game, so only the difference is compared at the end.
    const int ticksBefore = game->Haptics().Count(HapticMoment::ClockTick);
    ResetWrites();
    TapButton("TimePauseUI");
    EXPECT_EQ(Writes(), 1);
    EXPECT_TRUE(control().TimeFrozen());
    EXPECT_FALSE(board().timerGoing);
    EXPECT_TRUE(game->HUD().timerFrozen);
    EXPECT_EQ(SaveFile()["TimeStopLeft"], 4);
    Run(0.5);
    EXPECT_EQ(bar().FreezeTimeText().text, "34");
    EXPECT_TRUE(bar().TimePause().cooldownCover->active);

    // A pause halts the freeze itself, and its countdown text is hidden meanwhile.
    board().EnsurePaused(false);
    const float left = control().timerFrozenFor;
    Run(5.0);
    EXPECT_FLOAT_EQ(control().timerFrozenFor, left) << "the freeze ran on while paused";
    EXPECT_EQ(bar().FreezeTimeText().text, "");
    board().UnPauseGame();
    // Unpausing would normally let rows come again. During a freeze the row timer has to wait for
    // the freeze to end.
    EXPECT_FALSE(board().timerGoing) << "unpausing restarted the row timer during a freeze";

    // Runs out exactly what the pause left over, plus a small margin.
    Run(left + 0.2);
    EXPECT_FALSE(control().TimeFrozen());
    EXPECT_TRUE(board().timerGoing);
    EXPECT_FALSE(game->HUD().timerFrozen);
    EXPECT_FALSE(bar().TimePause().cooldownCover->active);
    // 30, 15, 3, 2 and 1 seconds left, and the end.
    EXPECT_EQ(game->Haptics().Count(HapticMoment::ClockTick) - ticksBefore, 6);
}

// The freeze belongs to the game it was used in. The new one starts with the row timer going, and
// the text, the cover and the frozen mark are gone after one frame.
TEST_F(BoosterUseTest, NewGameDuringAFreezeEndsIt) {
    PlayStill();
    TapButton("TimePauseUI");
    ASSERT_TRUE(control().TimeFrozen());
    Run(1.0);
    Play(GameBoardLevel::Normal);
    Frame();
    EXPECT_FALSE(control().TimeFrozen());
    EXPECT_FALSE(game->HUD().timerFrozen);
    EXPECT_TRUE(board().timerGoing);
    EXPECT_EQ(bar().FreezeTimeText().text, "");
    EXPECT_FALSE(bar().TimePause().cooldownCover->active);
}

// Dragging from the button onto a tile does the work of the first two taps. Both ways lead to the
// same state: the first tile is chosen and shakes, and the second is awaited.
TEST_F(BoosterUseTest, ChangeCardSwapsByTapsAndByDraggingFromTheButton) {
    for (bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "drag" : "taps");
        PlayStill();
        // Read in each round, since the second one starts with what the first left in stock.
        const int left = control().ChangeCardLeft();
        if (drag) {
            DragFromButton("ChangeCardUI", 0, 0);
        } else {
            TapButton("ChangeCardUI");
            Tap(0, 0);
        }
        Cell* first = board().CellInCoordinates({0, 0});
        ASSERT_TRUE(control().isChange2);
        EXPECT_TRUE(first->IsShaking());
        EXPECT_FALSE(bar().ChangeCard().IsDragging());
        ResetWrites();
        // The second tile completes the swap, so the 1 and the 4 trade places. Only now is a card
        // spent and the save written.
        Tap(3, 0);
        EXPECT_EQ(Writes(), 1);
        EXPECT_EQ(At(0, 0), 4);
        EXPECT_EQ(At(3, 0), 1);
        EXPECT_FALSE(first->IsShaking());
        EXPECT_EQ(control().ChangeCardLeft(), left - 1);
        EXPECT_EQ(SaveFile()["ChangeCardLeft"], left - 1);
        EXPECT_FALSE(control().isChange1 || control().isChange2);
    }
}

// A second tap on an empty place calls the change off. The chosen tile stops shaking and stays
// where it was.
TEST_F(BoosterUseTest, ChangeCardEndsOnEmptySpaceWithNothingSpent) {
    PlayStill();
    TapButton("ChangeCardUI");
    Tap(0, 0);
    Cell* first = board().CellInCoordinates({0, 0});
    ASSERT_TRUE(first->IsShaking());
    Tap(0, 4);
    EXPECT_FALSE(first->IsShaking());
    EXPECT_EQ(At(0, 0), 1);
    EXPECT_EQ(control().ChangeCardLeft(), 5);
    EXPECT_FALSE(control().isChange1 || control().isChange2);
}

// The chosen tile can vanish between the two taps. The change has to end then, and the later tap
// on the 4 must not use the tile that is gone.
TEST_F(BoosterUseTest, ChangeCardWhoseFirstTileIsGoneSwapsNothing) {
    PlayStill();
    TapButton("ChangeCardUI");
    Tap(0, 0);
    board().DestroyCellAt({0, 0});
    // Gives the boosters a frame to notice the loss before the next tap.
    Frame();
    Tap(3, 0);
    EXPECT_EQ(At(3, 0), 4);
    EXPECT_EQ(control().ChangeCardLeft(), 5);
    EXPECT_FALSE(control().isChange2);
}

TEST_F(BoosterUseTest, ModesWithoutBoostersShowTheMarkAndStartNothing) {
    struct Case {
        GameBoardLevel mode;
        bool allowed;
    };
    for (const Case& c :
         {Case{GameBoardLevel::Easy, true}, Case{GameBoardLevel::Hard, true},
          Case{GameBoardLevel::Challenge, false}, Case{GameBoardLevel::PureChallenge, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PlayStill(c.mode);
        // The braced list needs one element type, so the more special buttons are cast to their
        // base.
        for (UpgradeUI* ui : {&bar().TimePause(), static_cast<UpgradeUI*>(&bar().WildCard()),
                              static_cast<UpgradeUI*>(&bar().DeleteRow()),
                              static_cast<UpgradeUI*>(&bar().ChangeCard())})
            EXPECT_EQ(ui->forbidImgObj->active, !c.allowed);
        if (c.allowed) continue;
        // Each booster is tried in the way it is normally used, including the long press, which
        // needs no button.
        TapButton("TimePauseUI");
        DragFromButton("WildCardUI", 0, 0);
        DragFromButton("DeleteRowUI", 1, 0);
        TapButton("ChangeCardUI");
        LongPress(2, 0, 2.5);
        EXPECT_FALSE(control().TimeFrozen());
        EXPECT_FALSE(control().isChange1);
        EXPECT_EQ(At(0, 0), 1);
        EXPECT_EQ(RowCount(0), 6);
        const nlohmann::json file = SaveFile();
        // Still 5 of each in the file, so none of the attempts was charged.
        for (const char* field :
             {"TimeStopLeft", "WildCardLeft", "DeleteRowLeft", "ChangeCardLeft"})
            EXPECT_EQ(file[field], 5) << field;
    }
}

// One more on top of the largest int would overflow, so the stock has to stop there.
TEST_F(BoosterUseTest, ARewardOnAFullStockKeepsItFull) {
    constexpr int kTop = std::numeric_limits<int>::max();
    SaveManager::LoadedSave().WildCardLeft = kTop;
    control().GiveRewardToPlayer(UpgradeType::WildCard, false);
    EXPECT_EQ(control().WildCardLeft(), kTop);
}

// The rewards add up within one game, so each case lists the totals reached so far and not the
// change.
TEST_F(BoosterUseTest, RewardsAddOneOfTheThreeKindsAndNoChangeCard) {
    struct Case {
        UpgradeType type;
        int pause, wild, bomb, change;
    };
    int expectedWrites = 0;
    ResetWrites();
    for (const Case& c :
         {Case{UpgradeType::PauseTime, 6, 5, 5, 5}, Case{UpgradeType::WildCard, 6, 6, 5, 5},
          Case{UpgradeType::DeleteRow, 6, 6, 6, 5}, Case{UpgradeType::ChangeCard, 6, 6, 6, 5}}) {
        control().GiveRewardToPlayer(c.type, false);
        // A card change is never given as a reward: it adds nothing and writes nothing, so the
        // expected number of writes stays.
        if (c.type != UpgradeType::ChangeCard) ++expectedWrites;
        EXPECT_EQ(Writes(), expectedWrites);
        const nlohmann::json file = SaveFile();
        EXPECT_EQ(file["TimeStopLeft"], c.pause);
        EXPECT_EQ(file["WildCardLeft"], c.wild);
        EXPECT_EQ(file["DeleteRowLeft"], c.bomb);
        EXPECT_EQ(file["ChangeCardLeft"], c.change);
    }
}

// The mission of the day is set to the card change. Stopping the timer leaves it at 0, and the
// swap brings it to 1, while the achievements 9 and 11 end at one each.
TEST_F(BoosterUseTest, TodaysBoosterMissionCountsOnlyItsOwnKind) {
    PlayStill();
    GiveMissionCounters(*game, UpgradeType::ChangeCard);
    TapButton("TimePauseUI");
    EXPECT_EQ(MissionCount(*game, 3), 0);
    TapButton("ChangeCardUI");
    Tap(0, 0);
    Tap(1, 0);
    EXPECT_EQ(MissionCount(*game, 3), 1);
    EXPECT_EQ(AchievementCount(*game, "11"), 1);
    EXPECT_EQ(AchievementCount(*game, "9"), 1);
}

}  // namespace
}  // namespace tilerise::test
