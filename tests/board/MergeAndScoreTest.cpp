/*
 * Plays small boards and checks falling, merging, scoring, records and achievement reports. A test
 * lays tiles out with Play, lets time pass with Run or Frame, and then reads places with At or the
 * counters on the board and in the records. Layout rows are written from the top, while
 * coordinates count from the bottom, so the last row listed is y = 0. The scoring tests skip the
 * falling and call the board's scoring directly, which puts the time between merges under their
 * control.
 */
#include <limits>

#include "BareBoard.h"
#include "engine/Log.h"

namespace tilerise::test {
namespace {

using MergeTest = BareBoard;

// In column 0 the upper 3 drops two places and turns the lower 3 into a 4. In column 1 the 4 drops
// one place and rests on the 2.
TEST_F(MergeTest, FallingOntoAnEqualTileMergesIntoTheLowerPlace) {
    Play(GameBoardLevel::Easy, {{3, 4},  //
                                {0, 0},
                                {3, 2}});
    HoldRows();
    Run(0.5);
    EXPECT_EQ(At(0, 0), 4);
    EXPECT_EQ(At(0, 1), 0);
    EXPECT_EQ(At(1, 0), 2);
    EXPECT_EQ(At(1, 1), 4);  // a different value stops on top
    // Only one merge took place, and making a 4 is worth 20.
    EXPECT_EQ(board().CurrentScore, 20);
}

// A merge needs one tile to come down on the other. Equal neighbours in a row are left alone.
TEST_F(MergeTest, SideBySideEqualTilesStayApart) {
    Play(GameBoardLevel::Easy, {{3, 3, 0, 0, 0, 0}});
    Run(0.5);
    EXPECT_EQ(At(0, 0), 3);
    EXPECT_EQ(At(1, 0), 3);
}

// Joined tiles fall as one, so the lowest support under any member holds them all.
TEST_F(MergeTest, AChainFallsOnlyWhenEveryMemberCan) {
    Play(GameBoardLevel::Easy, {{2, 3, 0, 0, 0, 0},  //
                                {0, 0, 0, 0, 0, 0},
                                {0, 5, 0, 0, 0, 0}});
    Join({0, 2}, Direction::Right);
    Run(0.5);
    // The right member rests on the 5, so the left member hangs in the air with it.
    EXPECT_EQ(At(0, 2), 0);
    // The pair came down one place, from y = 2 to y = 1, and stopped there although (0, 0) is
    // free.
    EXPECT_EQ(At(0, 1), 2);
    EXPECT_EQ(At(1, 1), 3);
    // With the 5 gone nothing is left under either member, and both reach the bottom row in the
    // same run.
    board().DestroyCellAt({1, 0});
    Run(0.5);
    EXPECT_EQ(At(0, 0), 2);
    EXPECT_EQ(At(1, 0), 3);
}

// A board that came to rest remembers it until something changes; each way of changing what
// holds a tile up must let the 2 at (0, 1) fall again.
TEST_F(MergeTest, ASettledTileFallsAfterEveryKindOfChangeBelowIt) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> rowsFromTop;
        bool joined;  // the 2 is joined to the tile on its right
        // A plain function pointer, so the lambdas capture nothing and are handed the board.
        void (*change)(Board&);
    };
    const Case cases[] = {
        {"value",
         {{2}, {1}},
         false,
         [](Board& b) {
             // The support becomes equal to the tile on top of it, so the fall ends in a merge.
             b.CellInCoordinates({0, 0})->SetValue(2, 0.0f);
         }},
        {"destroyed",
         {{2}, {1}},
         false,
         [](Board& b) {
             b.DestroyCellAt({0, 0});
         }},
        {"moved",
         {{2}, {1}},
         false,
         [](Board& b) {
             b.MoveCell(b.CellInCoordinates({0, 0}), {1, 0});
         }},
        {"swapped",
         {{2, 0}, {1, 2}},
         false,
         [](Board& b) {
             // The swap brings the other 2 under the resting one, which again ends in a merge. The
             // 1 goes to (1, 0).
             b.ChangeCell(b.CellInCoordinates({0, 0}), b.CellInCoordinates({1, 0}));
         }},
        {"unjoined",
         {{2, 3}, {0, 5}},
         true,
         [](Board& b) {
             // The 3 at (1, 1) rests on the 5 and holds the 2 up through the joint alone, since
             // (0, 0) is empty.
             b.CellInCoordinates({0, 1})->CellJoints().RemoveAllJointsCascade();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(GameBoardLevel::Easy, c.rowsFromTop);
        HoldRows();
        if (c.joined) Join({0, 1}, Direction::Right);
        Run(0.5);
        // Both must hold before the change. Otherwise the 2 could still be falling by itself, and
        // the case would prove nothing about the remembered rest.
        ASSERT_EQ(At(0, 1), 2);
        ASSERT_TRUE(board().AtRest());
        c.change(board());
        // No frame has run since the change, so the change itself has to clear the rest.
        EXPECT_FALSE(board().AtRest());
        Run(0.5);
        EXPECT_EQ(At(0, 1), 0);
        // Only checks that the place is filled, because the outcome differs: a 3 where the tiles
        // merged, the 2 itself in the other cases.
        EXPECT_NE(At(0, 0), 0);
    }
}

// The upper 4 merges into the held one at (0, 0). The drag must end without any Release from the
// player.
TEST_F(MergeTest, ATileFallsOntoTheHeldTileAndTheMergeEndsTheDrag) {
    Play(GameBoardLevel::Easy, {{4, 0},  //
                                {0, 0},
                                {4, 0}});
    HoldRows();
    Press(0, 0);
    Frame();
    ASSERT_NE(board().draggedCell, nullptr);
    Run(0.5);
    EXPECT_EQ(board().draggedCell, nullptr);
    EXPECT_EQ(At(0, 0), 5);
}

// Streaks: merges in one column, each within 0.2 s of the previous, score more.
TEST_F(MergeTest, StreakScoring) {
    Play(GameBoardLevel::Easy, {{4}});
    Cell* cell = board().CellInCoordinates({0, 0});
    // Waits, gives the tile the value a merge would have produced, and scores it. It returns the
    // points of that one call, so the running total does not matter.
    auto scoreAt = [&](double wait, int value) {
        Run(wait);
        cell->Value = value;
        const int before = board().CurrentScore;
        board().CellCombinedAddScore(cell);
        return board().CurrentScore - before;
    };
    // Within the streak the 20 points double each time: 20, 40, 80. The wait of 0.3 s is over the
    // limit, so the fourth call starts again at 20. That call is the first of the next streak, the
    // loop makes the second to the ninth, and the last check is the tenth.
    EXPECT_EQ(scoreAt(0.0, 5), 20);
    EXPECT_EQ(scoreAt(0.1, 5), 40);
    EXPECT_EQ(scoreAt(0.1, 5), 80);
    EXPECT_EQ(scoreAt(0.3, 5), 20);
    // The tenth merge of a streak producing 10: the multiplier stops at 8.
    for (int k = 2; k <= 9; ++k) scoreAt(0.05, 5);
    EXPECT_EQ(scoreAt(0.05, 10), 8 * 100 + 180);
}

// Values 2 and 9 both give 20. From 10 on the listed values fit 100 plus 50 for each step above
// 10, so 16 gives 100 + 6 * 50 = 400.
TEST_F(MergeTest, BasePointsPerValue) {
    const std::pair<int, int> cases[] = {{2, 20},   {9, 20},   {10, 100}, {11, 150},
                                         {13, 250}, {15, 350}, {16, 400}};
    Play(GameBoardLevel::Easy, {{4}});
    Cell* cell = board().CellInCoordinates({0, 0});
    for (auto [value, points] : cases) {
        // Longer than the 0.2 s of a streak, so each value is scored without a multiplier.
        Run(0.3);
        cell->Value = value;
        const int before = board().CurrentScore;
        board().CellCombinedAddScore(cell);
        EXPECT_EQ(board().CurrentScore - before, points) << value;
    }
}

TEST_F(MergeTest, TwoFifteensMakeASixteenThatLeavesInTheSameFrame) {
    Play(GameBoardLevel::Easy, {{15, 0}, {0, 0}, {15, 1}});
    std::vector<engine::Vec2> removedAt;
    auto removed =
        board().OnMaxTileRemoved.Subscribe([&](engine::Vec2 at) { removedAt.push_back(at); });
    // Writes made while the game was being set up are left out of the count below.
    const int writes = records.writes;
    Run(0.2);
    EXPECT_EQ(board().AmountOfValues(16), 0);
    EXPECT_EQ(board().AmountOfValues(15), 0);
    EXPECT_EQ(board().currentMaxCount, 1);
    EXPECT_EQ(board().currentBestTile, 16);
    EXPECT_EQ(records.totalMaxCount, 1);
    EXPECT_EQ(records.BestTile(GameBoardLevel::Easy), 16);
    EXPECT_EQ(records.MaxCount(GameBoardLevel::Easy), 1);
    // The event came once and carried the position of the place where the merge happened.
    EXPECT_EQ(removedAt, std::vector<engine::Vec2>{board().CoordinatesToPosition({0, 0})});
    // The merge and the sixteen's removal were both written.
    EXPECT_GE(records.writes - writes, 2);
    // The saved cells match the board after the removal, so a game loaded from them holds no
    // sixteen.
    EXPECT_EQ(records.StoredGame().Cells, board().CreateStateFromCurrent().Cells);
}

// In the first game any score is a record, so the record is stored but not announced.
TEST_F(MergeTest, TheBestScoreIsBeatenOncePerGameAndNeverInAModesFirstGame) {
    int beaten = 0;
    auto sub = board().OnBestScoreBeaten.Subscribe([&] { ++beaten; });
    Play(GameBoardLevel::Normal);
    board().AddToScore(100);
    EXPECT_EQ(records.BestScore(GameBoardLevel::Normal), 100);
    EXPECT_EQ(beaten, 0);

    // The score to beat is now 100. The sums 60, 120 and 180 pass it at the second step, and the
    // third raises the record again without a second event.
    Play(GameBoardLevel::Normal);
    board().AddToScore(60);
    EXPECT_EQ(beaten, 0);
    board().AddToScore(60);
    board().AddToScore(60);
    EXPECT_EQ(beaten, 1);
    EXPECT_TRUE(board().isBestScore);
    EXPECT_EQ(records.BestScore(GameBoardLevel::Normal), 180);
}

TEST_F(MergeTest, DoubleScore) {
    Play(GameBoardLevel::Easy);
    int events = 0;
    auto sub = Board::OnScoreChanged.Subscribe([&](int) { ++events; });
    // Doubling a score of zero leaves it at zero.
    board().DoubleScore();
    EXPECT_EQ(board().CurrentScore, 0);
    board().AddToScore(30);
    board().DoubleScore();
    EXPECT_EQ(board().CurrentScore, 60);
    // The empty doubling, the added 30 and the real doubling raise the event once in all.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(records.BestScore(GameBoardLevel::Easy), 60);
}

// A snapshot with a score near the top of an int (a long career, or a damaged file) and the
// counters the board raises: each stops at the top instead of turning negative.
TEST_F(MergeTest, ScoresAndCountersStopAtTheTop) {
    constexpr int kTop = std::numeric_limits<int>::max();
    GameState state;
    // The 6 by 6 board is stored flat, row by row from the bottom: index 12 is (0, 2) and index 13
    // is (1, 2).
    state.Cells.resize(36);
    state.Cells[0].Value = 3;
    state.Cells[12].Value = 3;  // falls onto the first
    state.Cells[1].Value = 15;
    state.Cells[13].Value = 15;
    // The 20 points for merging the 3s alone would already go 10 past the top.
    state.Score = kTop - 10;
    state.MaxCount = kTop;
    state.TimeLeft = 100.0f;
    records.totalMaxCount = kTop;
    board().CreateNewGame(GameBoardLevel::Easy, false, &state);
    board().UnPauseGame();
    HoldRows();
    Run(0.5);
    EXPECT_EQ(At(0, 0), 4);
    EXPECT_EQ(board().CurrentScore, kTop);
    EXPECT_EQ(records.BestScore(GameBoardLevel::Easy), kTop);
    EXPECT_EQ(board().currentMaxCount, kTop) << "the sixteen made counts without wrapping";
    EXPECT_EQ(records.totalMaxCount, kTop);
    board().AddToScore(50);
    board().DoubleScore();
    EXPECT_EQ(board().CurrentScore, kTop);
}

// A games service under the test's control. It keeps the ids it is given and calls back before it
// returns, so the outcome of a report is logged within the same frame.
struct FakeService : GamesService {
    bool signedIn = false;
    bool succeed = true;
    std::vector<std::string> reported;
    bool LocalUserAuthenticated() const override { return signedIn; }
    void ReportProgress(const std::string& id, double, std::function<void(bool)> done) override {
        reported.push_back(id);
        done(succeed);
    }
};

TEST_F(MergeTest, AchievementsReachTheServiceOnlyWhenSignedIn) {
    FakeService service;
    board().gamesService = &service;
    // The two 10s make an 11 while nobody is signed in, and nothing may reach the service.
    Play(GameBoardLevel::Easy, {{10}, {0}, {10}});
    HoldRows();
    engine::LogCapture log;
    Run(0.3);
    EXPECT_TRUE(service.reported.empty());
    service.signedIn = true;
    // After the sign-in two 11s make a 12, and exactly one report arrives, with the second id of
    // the board's list.
    Layout({{11}, {0}, {11}});
    Run(0.3);
    ASSERT_EQ(service.reported.size(), 1u);
    EXPECT_EQ(service.reported[0], board().achievementIds[1]);
    EXPECT_TRUE(log.Contains("Successfully reported achievement " + board().achievementIds[1]));
    // The service is a local of this test, so the board must not keep the pointer after it.
    board().gamesService = nullptr;
}

}  // namespace
}  // namespace tilerise::test
