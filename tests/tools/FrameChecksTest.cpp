/*
 * Plays real games through the GameWorld fixture and holds FrameChecks to both halves of its job:
 * sound play passes on every frame, and damage done by hand to the board or the save is refused
 * with a fault that names it. Each test builds a game, attaches a checker to it and calls
 * AfterFrame, between frames or straight after a change to the save. For values that must not
 * fall, the checker gets one look at the higher value before the test lowers it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "FrameChecks.h"
#include "common/GameWorld.h"
#include "state/SaveManager.h"

namespace tilerise::soak {
namespace {

using test::GameWorld;

class FrameChecksTest : public GameWorld {};

TEST_F(FrameChecksTest, APlainGameKeepsEveryPromise) {
    Play(GameBoardLevel::Normal, {{0, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}, {3, 3, 4, 5, 0, 0}});
    FrameChecks checks(*game);
    for (int i = 0; i < 600; ++i) {
        Frame();
        ASSERT_TRUE(checks.AfterFrame()) << checks.Fault();
    }
}

// Each case breaks one promise by hand and names the words the fault must hold.
TEST_F(FrameChecksTest, EachBrokenPromiseIsNamed) {
    // breakIt is a plain function pointer, so its lambdas can't capture anything; they reach the
    // game through the two arguments.
    struct Case {
        const char* name;
        void (*breakIt)(GameWorld&, Board&);
        const char* says;
    };
    const Case cases[] = {
        {"value",
         [](GameWorld&, Board& b) {
             b.CellInCoordinates({0, 0})->Value = 17;
         },
         "holds 17"},
        {"two places", [](GameWorld&, Board& b) { b.cells[0][5] = b.cells[0][0]; },
         "thinks it is at"},
        {"one-sided joint",
         [](GameWorld&, Board& b) {
             // Sets only one side of the joint: the tile at (0, 0) points right, while the tile at
             // (1, 0) gets no link back.
             b.CellInCoordinates({0, 0})->CellJoints().rightConnection =
                 b.CellInCoordinates({1, 0});
         },
         "on one tile only"},
        {"score", [](GameWorld&, Board& b) { b.CurrentScore -= 10; }, "score went down"},
        {"save garbage",
         [](GameWorld&, Board&) {
             // The temporary stream closes at the end of the statement, so the cut-off JSON is in
             // the file before the next check.
             std::ofstream(SaveManager::GameSavePath(), std::ios::trunc) << "{\"Easy";
         },
         "does not load"},
    };
    // Each case makes its game anew, so damage from one can't show up as the fault of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(test::DefaultSettings());
        Play(GameBoardLevel::Easy, {{1, 2, 0, 0, 0, 0}, {3, 4, 5, 6, 7, 8}});
        HoldRows();
        // Leaves room for the score case, which takes 10 off: the checker passes 100 and must then
        // refuse 90.
        board().CurrentScore = 100;
        SaveManager::SaveCurrentLoadedSave();
        SaveManager::Flush();
        FrameChecks checks(*game);
        Frame();
        // A clean pass first shows that any later fault comes from breakIt alone.
        ASSERT_TRUE(checks.AfterFrame()) << checks.Fault();
        c.breakIt(*this, board());
        bool kept = true;
        // The first check comes right after the damage, before another frame. A fault may take up
        // to 60 checks to show, and the loop ends on it without running a further frame.
        for (int i = 0; i < 60 && kept; ++i) {
            kept = checks.AfterFrame();
            if (kept) Frame();
        }
        EXPECT_FALSE(kept);
        EXPECT_NE(checks.Fault().find(c.says), std::string::npos) << checks.Fault();
        // Put the grid back so the board can take its tiles down.
        if (std::string(c.name) == "two places") board().cells[0][5] = nullptr;
    }
}

TEST_F(FrameChecksTest, ASaveRecordThatGoesDownIsCaught) {
    Play(GameBoardLevel::Easy);
    // Each value is set, saved and flushed before the check meant to see it: 500 for the first
    // AfterFrame, 400 for the second. No frame runs between them, so only the save can cause the
    // fault.
    SaveManager::LoadedSave().EasyBestScore = 500;
    SaveManager::SaveCurrentLoadedSave();
    SaveManager::Flush();
    FrameChecks checks(*game);
    ASSERT_TRUE(checks.AfterFrame());
    SaveManager::LoadedSave().EasyBestScore = 400;
    SaveManager::SaveCurrentLoadedSave();
    SaveManager::Flush();
    EXPECT_FALSE(checks.AfterFrame());
    EXPECT_NE(checks.Fault().find("EasyBestScore went down from 500 to 400"), std::string::npos)
        << checks.Fault();
}

}  // namespace
}  // namespace tilerise::soak
