/*
 * Captures a board into a GameState and rebuilds a board from one, with sound and with damaged
 * data. The cells form a flat list of 36 that starts with row 0, so index 1 is column 1 of that
 * row and index 7 is the place above it. A joint is stored as a flag on both of its tiles, and
 * rebuilding has to turn those flags back into one link.
 */
#include "BareBoard.h"
#include "engine/Log.h"

namespace tilerise::test {
namespace {

using SnapshotTest = BareBoard;

TEST_F(SnapshotTest, CaptureAndRebuildKeepTilesAndJointsAcrossRows) {
    Play(GameBoardLevel::Hard, {{0, 6, 0, 0, 0, 0}, {2, 7, 3, 0, 0, 0}});
    Join({1, 0}, Direction::Up);
    Join({0, 0}, Direction::Right);
    board().CurrentScore = 120;
    const Board::GameState state = board().CreateStateFromCurrent();
    EXPECT_EQ(state.Cells.size(), 36u);
    EXPECT_EQ(state.Cells[0].Value, 2);
    EXPECT_TRUE(state.Cells[1].UpJoint);
    EXPECT_TRUE(state.Cells[GameState::IndexOf(1, 1, 6)].DownJoint);
    EXPECT_EQ(state.level, GameBoardLevel::Hard);

    // A different board and mode come in between, so whatever matches afterwards must come from
    // the snapshot.
    Play(GameBoardLevel::Easy, {{1}});
    board().ApplyGameStateValues(state);
    EXPECT_EQ(board().CreateStateFromCurrent().Cells, state.Cells);
    EXPECT_EQ(board().CurrentScore, 120);
    // The chain runs from (0,0) over (1,0) up to (1,1): three tiles across two rows.
    EXPECT_EQ(board().CellInCoordinates({1, 1})->GetAllInChain().size(), 3u);
}

TEST_F(SnapshotTest, ABadSnapshotNeverCorruptsTheBoard) {
    Board::GameState state;
    state.Cells.resize(36);
    // After the value, the flags stand for left, right, up and down.
    state.Cells[0] = {3, true, false, false, false};  // left of column 0: outside
    state.Cells[1] = {4, false, false, true, false};  // up into an empty place
    state.Cells[2] = {5, false, true, false, false};  // right, partner without the flag
    state.Cells[3] = {6, false, false, false, false};
    state.Cells[4] = {40, false, false, false, false};  // no such tile value
    state.TimeLeft = std::numeric_limits<float>::quiet_NaN();
    engine::LogCapture log;
    Play(GameBoardLevel::Easy);
    board().ApplyGameStateValues(state);
    // One error comes from the link that leaves the board and one from the link into the empty
    // place; the one-sided link has a real partner and logs nothing.
    EXPECT_EQ(log.Count("Cell is null!"), 2);
    EXPECT_EQ(board().CellInCoordinates({0, 0})->CellJoints().ConnectionCount(), 0);
    // The one-sided flag still makes a joint on both tiles.
    EXPECT_EQ(board().CellInCoordinates({3, 0})->CellJoints().leftConnection,
              board().CellInCoordinates({2, 0}));
    // An unknown tile value leaves its place empty.
    EXPECT_EQ(At(4, 0), 0);
    EXPECT_TRUE(std::isfinite(board().timeUntilNewRow));

    state.Cells.resize(7);  // a list from another grid keeps what fits
    board().ApplyGameStateValues(state);
    EXPECT_EQ(At(3, 0), 6);
}

// A list of 36 empty cells counts as nothing to restore, so the new game deals its first full row.
TEST_F(SnapshotTest, ASnapshotWithoutTilesStartsWithOneRow) {
    Board::GameState empty;
    empty.Cells.resize(36);
    board().CreateNewGame(GameBoardLevel::Easy, false, &empty);
    EXPECT_EQ(board().TotalOccupiedCells(), 6);
    EXPECT_EQ(board().TotalOccupiedInRow(0), 6);
}

}  // namespace
}  // namespace tilerise::test
