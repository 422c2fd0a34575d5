/*
 * Pins down the rules and lookups the rest of the board builds on: the per-mode table, grid
 * queries, the value ranges of new and penalty tiles, refused calls, and settings loading. Board
 * tests lay out tiles and query them at once, mostly without a frame, so what they read is exactly
 * what was placed. Refusals are checked twice, by the logged error and by the state staying as it
 * was.
 */
#include <set>

#include "BareBoard.h"
#include "common/TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace tilerise::test {
namespace {

TEST(GameBoardLevelDataTest, RulesPerMode) {
    struct Row {
        GameBoardLevel level;
        float rowSeconds;  // with a base of 10 s
        bool upgrade, penalty, joints, revive;
    };
    const Row rows[] = {
        {GameBoardLevel::Easy, 16, true, false, false, true},
        {GameBoardLevel::Normal, 13, true, false, true, true},
        {GameBoardLevel::Hard, 10, true, true, true, true},
        {GameBoardLevel::Challenge, 12, false, true, true, false},
        {GameBoardLevel::PureChallenge, 6, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(GameBoardLevelName(r.level));
        // The table holds a factor, not seconds: 1.6 for Easy turns a base of 10 s into 16 s.
        EXPECT_FLOAT_EQ(GameBoardLevelData::GetNewRowTimeDelta(r.level) * 10.0f, r.rowSeconds);
        EXPECT_EQ(GameBoardLevelData::CanUseUpgrade(r.level), r.upgrade);
        EXPECT_EQ(GameBoardLevelData::MoveEmptyGeneratorNewCell(r.level), r.penalty);
        EXPECT_EQ(GameBoardLevelData::NewRowGeneratorJoint(r.level), r.joints);
        EXPECT_EQ(GameBoardLevelData::CanRevive(r.level), r.revive);
    }
    // A level outside the table throws instead of falling back to some mode's rules.
    EXPECT_THROW(GameBoardLevelData::CanRevive(static_cast<GameBoardLevel>(5)), std::out_of_range);
    EXPECT_THROW(GameBoardLevelData::GetNewRowTimeDelta(static_cast<GameBoardLevel>(-1)),
                 std::out_of_range);
}

using GridTest = BareBoard;

TEST_F(GridTest, QueriesScanTheGrid) {
    // No frame runs here, so the two 4s stacked in column 2 stay unmerged and count as two.
    Play(GameBoardLevel::Easy, {{0, 0, 4, 0, 0, 0},  //
                                {0, 7, 4, 0, 0, 0},
                                {3, 1, 2, 0, 0, 5}});
    EXPECT_EQ(board().CellInCoordinates({-1, 0}), nullptr);
    EXPECT_EQ(board().CellInCoordinates({6, 0}), nullptr);
    EXPECT_EQ(board().TotalOccupiedCells(), 7);
    EXPECT_EQ(board().TotalOccupiedInRow(1), 2);
    EXPECT_EQ(board().AmountOfValues(4), 2);
    EXPECT_EQ(board().CurrentHeighestValue(), 7);
    EXPECT_EQ(board().HeighestTileCoordinates(), (engine::Vec2i{2, 2}));
    // An empty column reports y = 0, just like a column with one tile: columns 3 and 4 are empty
    // here while 0 and 5 are not. Check the cell itself before treating a top as occupied.
    const auto tops = board().HeighestColumnsY();
    const std::vector<engine::Vec2i> expected = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 0}, {5, 0}};
    EXPECT_EQ(tops, expected);
    EXPECT_EQ(board().GetUnoccupiedCells().front(), (engine::Vec2i{3, 0}));
    EXPECT_EQ(board().CoordinatesToPosition({0, 0}), (engine::Vec2{-2.5f, -2.5f}));
}

TEST_F(GridTest, HighestTileOfRowZeroOnlyIsTheOrigin) {
    Play(GameBoardLevel::Easy, {{0, 0, 3, 0, 0, 0}});
    // The tile is at (2, 0), yet the answer is (0, 0), so in row 0 the returned x says nothing
    // about where a tile is.
    EXPECT_EQ(board().HeighestTileCoordinates(), (engine::Vec2i{0, 0}));
    board().DestroyAllCells(false);
    EXPECT_EQ(board().CurrentHeighestValue(), 0);
}

TEST_F(GridTest, RandomValuesFollowTheHighestTile) {
    struct Case {
        int highest;
        int bestTile;
        int lo, hi;  // inclusive
    };
    // The best tile reached counts as well as the highest one present: a 3 on the board with a
    // best of 3 gives 1 to 2, but with a best of 16 it gives 4 to 9.
    const Case cases[] = {{0, 0, 1, 2},   {3, 3, 1, 2},   {4, 4, 1, 4},   {7, 7, 1, 4},
                          {8, 8, 2, 5},   {10, 10, 2, 5}, {11, 11, 4, 7}, {13, 13, 4, 7},
                          {14, 14, 5, 8}, {15, 15, 5, 9}, {3, 16, 4, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        // A list holding one empty row still makes Play call Layout, which clears the board. An
        // empty list would skip that and keep whatever the new game started with.
        Play(GameBoardLevel::Easy, c.highest ? std::vector<std::vector<int>>{{c.highest}}
                                             : std::vector<std::vector<int>>{{}});
        board().currentBestTile = c.bestTile;
        std::set<int> seen;
        // Both ends of the range must turn up within the 400 draws; the fixture's fixed seed makes
        // the outcome repeatable.
        for (int i = 0; i < 400; ++i) seen.insert(board().GenerateRandomTileValue());
        EXPECT_EQ(*seen.begin(), c.lo);
        EXPECT_EQ(*seen.rbegin(), c.hi);
    }
}

TEST_F(GridTest, PenaltyValuesFollowTheHighestTile) {
    // The upper limit goes from 2 to 3 at a highest tile of 4, holds at 10, and becomes 4 at 11.
    // The lower limit stays 1.
    const std::pair<int, int> cases[] = {{3, 2}, {4, 3}, {10, 3}, {11, 4}};
    for (auto [highest, top] : cases) {
        Play(GameBoardLevel::Hard, {{highest}});
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(board().GenerateNoConnectionTileValue());
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), top) << highest;
    }
}

TEST_F(GridTest, FailuresAreLoggedAndChangeNothing) {
    Play(GameBoardLevel::Easy, {{2, 0, 0, 0, 0, 0}});
    engine::LogCapture log;
    board().DestroyCellAt({3, 3});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no such cell!"));
    EXPECT_EQ(board().TotalOccupiedCells(), 1);

    // Fills the 35 places around the 2 already at (0, 0), so the random tile has nowhere to go.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (!board().CellInCoordinates({x, y})) board().CreateTileAt({x, y}, 1 + (x + y) % 2);
    board().CreateRandomTile();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "All cells are occupied!"));
    EXPECT_EQ(board().TotalOccupiedCells(), 36);

    EXPECT_FALSE(board().CanCellBeMoved(nullptr, {0, -1}));
    EXPECT_FALSE(board().CouldDropTo(nullptr, {0, 0}));
    board().ChangeCell(nullptr, board().CellInCoordinates({0, 0}));
    EXPECT_EQ(log.Count("Cell is null!"), 3);
}

TEST_F(GridTest, SetValueRefusesNonPositiveAndAnnouncesTheMaximumFirst) {
    Play(GameBoardLevel::Easy, {{5}});
    Cell* cell = board().CellInCoordinates({0, 0});
    int changed = 0;
    int valueWhenMaxed = -1;
    auto a = Cell::OnCellValueChanged.Subscribe([&](Cell*) { ++changed; });
    auto b = Cell::OnCellReachedMaxed.Subscribe([&](Cell* c) { valueWhenMaxed = c->Value; });
    engine::LogCapture log;
    cell->SetValue(0, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid value"));
    EXPECT_EQ(cell->Value, 5);
    EXPECT_EQ(changed, 0);
    // Listeners for the maximum run before the value is stored, so they still read 5 from the
    // cell. One that needs the new value has to use the changed event, which follows.
    cell->SetValue(16, 0.0f);
    EXPECT_EQ(valueWhenMaxed, 5);
    EXPECT_EQ(cell->Value, 16);
    EXPECT_EQ(changed, 1);
}

TEST_F(GridTest, DestroyingTheHeldTileEndsTheDragFirst) {
    Play(GameBoardLevel::Easy, {{3, 4}});
    Press(0, 0);
    Frame();
    ASSERT_NE(board().draggedCell, nullptr);
    // The drag must end inside this call, since no frame follows to clear it and draggedCell would
    // be left pointing at a destroyed tile.
    board().DestroyCellAt({0, 0});
    EXPECT_EQ(board().draggedCell, nullptr);
}

TEST(BoardSettingsTest, ABadFileNamesTheFileAndTheField) {
    TempFolder folder;
    struct Case {
        std::string text;
        std::string expected;
    };
    // The last two files lack other fields or have a bad type, and the message must name gridWidth
    // along with the file's path.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"gridHeight":6})", "field 'gridWidth' is missing"},
        {R"({"gridWidth":"6"})", "field 'gridWidth' must be an integer"},
    };
    for (const Case& c : cases) {
        const auto file = folder / "board.json";
        ASSERT_TRUE(engine::WriteFileAtomic(file, c.text));
        std::string error;
        EXPECT_FALSE(BoardSettings::Load(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    BoardSettings s = DefaultSettings();
    std::string error;
    EXPECT_FALSE(s.Set("newRowDelta", "abc", error));
    // Set only checks that the text parses as the field's type, so -1 is accepted. The range is
    // checked by Validate, which has to be called after the fields are set.
    EXPECT_TRUE(s.Set("newRowDelta", "-1", error));
    EXPECT_FALSE(s.Validate(error));
    EXPECT_NE(error.find("newRowDelta"), std::string::npos);
}

}  // namespace
}  // namespace tilerise::test
