#include "BareBoard.h"
#include "engine/Log.h"

namespace tilerise::test {
namespace {

using DragTest = BareBoard;

TEST_F(DragTest, AFarFingerMovesTheTileSeveralPlacesInOneFrame) {
    Play(GameBoardLevel::Easy, {{2, 0, 0, 0, 1, 1}});
    HoldRows();
    Press(0, 0);
    Frame();
    MoveTo(2.6f, 0);
    Frame();
    // 2.6, 1.6 and 0.6 each reach the free-move distance; the remaining 0.4 does not.
    EXPECT_EQ(At(3, 0), 2);
    EXPECT_EQ(board().draggedCell->ArrayCoors, (engine::Vec2i{3, 0}));
}

TEST_F(DragTest, PushingAgainstAWallOrAnotherValueMovesThePictureATenth) {
    Play(GameBoardLevel::Easy, {{2, 5, 0, 0, 1, 1}});
    HoldRows();
    Press(0, 0);
    Frame();
    MoveTo(0.8f, 0);
    Frame();
    Cell* held = board().draggedCell;
    ASSERT_NE(held, nullptr);
    EXPECT_NEAR(held->position.x - board().CoordinatesToPosition({0, 0}).x, 0.1f, 1e-4);
    MoveTo(-0.7f, -0.7f);
    Frame();
    EXPECT_NEAR(held->position.x - board().CoordinatesToPosition({0, 0}).x, -0.1f, 1e-4);
    EXPECT_NEAR(held->position.y - board().CoordinatesToPosition({0, 0}).y, -0.1f, 1e-4);
}

// The held tile is pushed against a 5 for a while; when the 5 becomes a 3 under the finger,
// the push that went nowhere merges.
TEST_F(DragTest, AHeldPushFollowsANeighbourThatChangesUnderIt) {
    Play(GameBoardLevel::Easy, {{3, 5, 0, 0, 1, 1}});
    HoldRows();
    Press(0, 0);
    Frame();
    MoveTo(0.6f, 0);
    Frames(5);
    ASSERT_EQ(At(0, 0), 3);
    board().CellInCoordinates({1, 0})->SetValue(3, 0.0f);
    Frame();
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(1, 0), 4);
}

TEST_F(DragTest, HeldMergeNeedsHalfATileAndEndsTheDrag) {
    Play(GameBoardLevel::Easy, {{3, 3, 0, 0, 1, 1}});
    HoldRows();
    Press(0, 0);
    Frame();
    MoveTo(0.45f, 0);
    Frame();
    EXPECT_EQ(At(0, 0), 3);
    MoveTo(0.5f, 0);
    Frame();
    EXPECT_EQ(At(1, 0), 4);
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(board().draggedCell, nullptr);
    // The finger is still down; no tile follows it until it is lifted and a tile pressed.
    MoveTo(3.0f, 0);
    Frame();
    EXPECT_EQ(At(1, 0), 4);
}

TEST_F(DragTest, ReleasingAfterASmallPushTowardAnEqualTileMerges) {
    struct Case {
        float push;
        bool merges;
    };
    for (const Case c : {Case{0.06f, true}, Case{0.04f, false}}) {
        SCOPED_TRACE(c.push);
        Play(GameBoardLevel::Easy, {{3, 3, 0, 0, 1, 1}});
        HoldRows();
        Press(0, 0);
        Frame();
        MoveTo(c.push, 0);
        Frame();
        // The neighbour shakes as a hint while the push is long enough.
        EXPECT_EQ(board().CellInCoordinates({1, 0})->hoverHints != 0, c.merges);
        Release();
        Frame();
        EXPECT_EQ(At(1, 0), c.merges ? 4 : 3);
        EXPECT_EQ(board().draggedCell, nullptr);
    }
}

TEST_F(DragTest, TouchingWhileHoldingOrPausedOnlyTaps) {
    Play(GameBoardLevel::Easy, {{3, 5, 0, 0, 1, 1}});
    HoldRows();
    board().OnCellPointerDown(board().CellInCoordinates({0, 0}));
    Cell* first = board().draggedCell;
    board().OnCellPointerDown(board().CellInCoordinates({1, 0}));
    EXPECT_EQ(board().draggedCell, first);
    board().DeselectDragged();
    board().EnsurePaused(false);
    int taps = 0;
    auto tapped = board().OnTileTapped.Subscribe([&](Cell*) { ++taps; });
    board().OnCellPointerDown(board().CellInCoordinates({1, 0}));
    EXPECT_EQ(board().draggedCell, nullptr);
    EXPECT_EQ(taps, 1);
    engine::LogCapture log;
    board().SelectDragged(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to drag a null cell!"));
}

// A finger exactly half a place toward an empty place is as far from the tile's place as from
// that one: the tile takes one of them and stays there, frame after frame, rather than moving
// back and forth until the guard stops it.
TEST_F(DragTest, AFingerHalfwayToAnEmptyPlaceLeavesTheTileWhereItIs) {
    struct Case {
        const char* name;
        float x, y;  // where the finger goes from the tile at (1, 0)
    };
    for (const Case c : {Case{"right", 1.5f, 0}, Case{"up", 1, 0.5f}, Case{"left", 0.5f, 0}}) {
        SCOPED_TRACE(c.name);
        Play(GameBoardLevel::Easy, {{0, 2, 0, 0, 1, 3}});
        HoldRows();
        Press(1, 0);
        Frame();
        engine::LogCapture log;
        MoveTo(c.x, c.y);
        Frame();
        Cell* held = board().draggedCell;
        ASSERT_NE(held, nullptr);
        const engine::Vec2i place = held->ArrayCoors;
        for (int frame = 0; frame < 30; ++frame) {
            Frame();
            ASSERT_EQ(board().draggedCell, held);
            EXPECT_EQ(held->ArrayCoors, place) << "frame " << frame;
        }
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Potential infinite recursion!"));
        Release();
        Frame();
    }
}

TEST_F(DragTest, TooManyMovesInOneFrameStop) {
    Play(GameBoardLevel::Easy, {{2, 0, 0, 0, 0, 0}});
    HoldRows();
    Press(0, 0);
    Frame();
    MoveTo(3.0f, 0);
    engine::LogCapture log;
    board().ControlInArrayDrag(board().gridWidth + board().gridHeight + 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Potential infinite recursion!"));
    EXPECT_EQ(At(1, 0), 2);  // the one move made before the guard
}

// Useless moves: a drag that ends somewhere else without a merge, made or coming.
class UselessMoveTest : public BareBoard {
  protected:
    // Picks up the tile at (x, 0), drags it to column `toX` and lets go.
    void DragAlongBottom(int x, int toX) {
        Press(static_cast<float>(x), 0);
        Frame();
        MoveTo(static_cast<float>(toX), 0);
        Frame();
        Release();
        Frame();
    }
    int Penalties() { return penalties; }
    void Count() {
        board().trace = [this](const BoardTraceEvent& e) {
            if (e.kind == BoardTraceEvent::Kind::Penalty) {
                ++penalties;
                penaltyColumn = e.x;
            }
        };
    }
    int penalties = 0;
    int penaltyColumn = -1;
};

TEST_F(UselessMoveTest, AMoveToAnotherColumnDropsAPenaltyOutsideTheHighestColumns) {
    Play(GameBoardLevel::Hard, {{0, 0, 0, 0, 0, 6},  //
                                {0, 0, 0, 0, 0, 7},
                                {3, 0, 0, 0, 5, 8}});
    HoldRows();
    Count();
    DragAlongBottom(0, 2);
    EXPECT_EQ(At(2, 0), 3);
    Run(0.3);
    EXPECT_EQ(Penalties(), 1);
    EXPECT_NE(penaltyColumn, 2);  // not the cause's column
    EXPECT_NE(penaltyColumn, 5);  // not the highest column
}

TEST_F(UselessMoveTest, PuttingTheTileBackInItsColumnIsNoMove) {
    Play(GameBoardLevel::Hard, {{3, 0, 0, 0, 5, 8}});
    HoldRows();
    Count();
    Press(0, 0);
    Frame();
    MoveTo(0, 1.0f);
    Frame();
    Release();
    Run(0.5);
    EXPECT_EQ(Penalties(), 0);
}

TEST_F(UselessMoveTest, AMergeAnywhereDuringTheDragIsNoUselessMove) {
    Play(GameBoardLevel::Hard, {{0, 0, 4, 0, 0, 0},  //
                                {0, 0, 0, 0, 0, 0},
                                {3, 0, 4, 0, 5, 8}});
    HoldRows();
    Count();
    Press(0, 0);
    Frame();
    MoveTo(1, 0);
    Run(0.3);  // the 4 above falls and merges while the tile is held
    Release();
    Run(0.5);
    EXPECT_EQ(Penalties(), 0);
}

TEST_F(UselessMoveTest, PickingTheTileUpBeforeItSettlesDropsTheEntry) {
    Play(GameBoardLevel::Hard, {{3, 0, 0, 0, 5, 8}});
    HoldRows();
    Count();
    Press(0, 0);
    Frame();
    MoveTo(0, 1.0f);
    Frame();
    MoveTo(1, 1.0f);
    Frame();
    Release();
    Frame();
    ASSERT_EQ(board().uselessMovedCells.size(), 1u);
    Press(1, 0);  // it has begun to fall but has not settled
    Frame();
    EXPECT_TRUE(board().uselessMovedCells.empty());
    EXPECT_EQ(Penalties(), 0);
}

TEST_F(UselessMoveTest, OnlyHardAndChallengePunishAndANewGameForgetsOldMoves) {
    // Elsewhere such a move is not even kept: the list held each tile, merged away or not, for
    // the rest of the game, and with it the tile's look, walked every frame.
    Play(GameBoardLevel::Normal, {{3, 0, 0, 0, 5, 8}});
    HoldRows();
    Count();
    DragAlongBottom(0, 2);
    Run(0.5);
    EXPECT_EQ(Penalties(), 0);
    EXPECT_TRUE(board().uselessMovedCells.empty());
    // The entry of a Hard game left at once would otherwise cost a penalty in the next game.
    Play(GameBoardLevel::Hard, {{3, 0, 0, 0, 5, 8}});
    HoldRows();
    Press(0, 0);
    Frame();
    MoveTo(1, 1.0f);
    Frame();
    Release();
    Frame();  // let go above the floor: still falling, its penalty not yet due
    ASSERT_EQ(board().uselessMovedCells.size(), 1u);
    Play(GameBoardLevel::Hard, {{3, 0, 0, 0, 5, 8}});
    HoldRows();
    Run(0.5);
    EXPECT_EQ(Penalties(), 0);
}

}  // namespace
}  // namespace tilerise::test
