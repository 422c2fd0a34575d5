/*
 * Checks row deletion, the early next row, tile swaps and pointer lookup by laying out a small
 * grid and calling the board directly. Those checks run no frame after the layout, so falling,
 * merging and the row timer can't alter it first. The double-click test does advance the clock,
 * because its event comes from the fixture's frame step.
 */
#include "BareBoard.h"
#include "engine/Log.h"

namespace tilerise::test {
namespace {

using FlowTest = BareBoard;

TEST_F(FlowTest, DeleteRowOutsideTheGridDeletesNothing) {
    Play(GameBoardLevel::Easy, {{3, 4, 5, 0, 0, 0}});
    for (int index : {-1, 6}) {
        engine::LogCapture log;
        board().DeleteRow(index, false, 0.0f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index out of range!"));
    }
    EXPECT_EQ(board().TotalOccupiedCells(), 3);
    board().DeleteRow(0, false, 0.0f);
    EXPECT_EQ(board().TotalOccupiedCells(), 0);
}

TEST_F(FlowTest, StuckBoardBringsTheNextRowEarly) {
    struct Case {
        std::vector<std::vector<int>> layout;
        float expected;
    };
    // Rows are listed from the top, so four one-tile rows put the 3 at y = 3. With no pair and
    // nothing above row 3, the 7 s left is cut to 0.3 s; a tile in row 4 or an equal pair leaves
    // it alone.
    const Case cases[] = {
        {{{3}, {4}, {5}, {6}}, 0.3f},       // no pair, highest row 3
        {{{2}, {3}, {4}, {5}, {6}}, 7.0f},  // highest row 4
        {{{3, 0, 0, 0, 0, 3}, {4}}, 7.0f},  // a pair anywhere
    };
    for (const Case& c : cases) {
        Play(GameBoardLevel::Easy, c.layout);
        board().timeUntilNewRow = 7.0f;
        board().CheckForMovesAvailable();
        EXPECT_FLOAT_EQ(board().timeUntilNewRow, c.expected);
    }
    Play(GameBoardLevel::Normal, {{3, 3, 0, 0, 0, 0}, {4, 5}});
    Join({0, 1}, Direction::Right);
    board().timeUntilNewRow = 7.0f;
    board().CheckForMovesAvailable();
    EXPECT_FLOAT_EQ(board().timeUntilNewRow, 0.3f);  // the only pair is joined
}

TEST_F(FlowTest, ChangeCellSwapsAndDropsJointsInJointGames) {
    Play(GameBoardLevel::Normal, {{2, 0}, {3, 5}});
    Join({0, 0}, Direction::Right);
    Cell* a = board().CellInCoordinates({0, 1});
    Cell* b = board().CellInCoordinates({1, 0});
    // The 5 leaves the 3 it is joined to, so the joint has to go: the two are no longer neighbours
    // in the joined direction.
    board().ChangeCell(a, b);
    EXPECT_EQ(board().CellInCoordinates({1, 0}), a);
    EXPECT_EQ(a->ArrayCoors, (engine::Vec2i{1, 0}));
    EXPECT_EQ(b->TargetPosition, board().CoordinatesToPosition({0, 1}));
    EXPECT_EQ(board().GetCurrentJointCount(), 0);
}

TEST_F(FlowTest, PointerMapping) {
    Play(GameBoardLevel::Easy);
    const Board& b = board();
    struct Case {
        float x, y;
        engine::Vec2i expected;
    };
    // Column x is centred at x - 2.5, and a point halfway between centres goes to the even column:
    // 0.0 gives 2.5, then 2, and -1.0 gives 1.5, then 2. Results aren't clamped, so callers must
    // expect (-1, 6).
    const Case cases[] = {
        {-0.5f, -2.5f, {2, 0}},  // centre of (2, 0)
        {0.0f, -2.5f, {2, 0}},   // half right of column 2 stays in 2
        {-1.0f, -2.5f, {2, 0}},  // half right of column 1 goes to 2
        {-3.5f, 3.0f, {-1, 6}},  // outside the grid
    };
    for (const Case& c : cases) EXPECT_EQ(b.WorldPosToCoordinates({c.x, c.y}), c.expected);
    EXPECT_FALSE(b.PointerIsDown());
    EXPECT_EQ(b.PointerWorldPos(), (engine::Vec2{0, 0}));
}

TEST_F(FlowTest, CellAtPointerIgnoresATouchInItsFirstFrame) {
    Play(GameBoardLevel::Easy, {{3}});
    engine::Touch touch;
    touch.phase = engine::TouchPhase::Began;
    touch.position = Screen(0, 0);
    input.Edit().touches.push_back(touch);
    EXPECT_EQ(board().CellAtPointer(), nullptr);
    input.Edit().touches.back().phase = engine::TouchPhase::Stationary;
    EXPECT_EQ(board().CellAtPointer(), board().CellInCoordinates({0, 0}));
}

TEST_F(FlowTest, DoubleClickOncePerPair) {
    int doubles = 0;
    auto sub = InputBridge::OnDoubleClick.Subscribe([&] { ++doubles; });
    Run(1.0);
    // Presses land 0.2 s apart. The second completes a pair and must use it up, or the third would
    // pair with it and raise a second event.
    for (int i = 0; i < 3; ++i) {
        Press(3, 3);
        Frame(0.2);
        Release();
        Frame(0.0);
    }
    EXPECT_EQ(doubles, 1);
}

}  // namespace
}  // namespace tilerise::test
