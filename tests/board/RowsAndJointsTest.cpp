/*
 * Checks the joints between tiles and the rows that rise from the bottom. The joint tests connect
 * tiles by hand or let the board generate bars, then read connections, chains and the joint count.
 * The row tests call AddRow directly or let the timer bring the row, and look at where tiles end
 * up, when the timer ticks and when the game ends. The joint count is of links and not of tiles,
 * so a bar of three counts as 2.
 */
#include "BareBoard.h"
#include "engine/Log.h"

namespace tilerise::test {
namespace {

using JointsTest = BareBoard;

// Builds the bar a, b, c from two joints, then tries to misuse it and takes it apart.
TEST_F(JointsTest, ConnectionsAndTheirFailures) {
    Play(GameBoardLevel::Normal, {{2, 3, 4, 0, 0, 0}});
    Cell* a = board().CellInCoordinates({0, 0});
    Cell* b = board().CellInCoordinates({1, 0});
    Cell* c = board().CellInCoordinates({2, 0});
    Join({0, 0}, Direction::Right);
    Join({1, 0}, Direction::Right);
    // Connections are listed in the order of their sides, left before right, and not in the order
    // they were made.
    EXPECT_EQ(b->CellJoints().ConnectedCells(), (std::vector<Cell*>{a, c}));
    EXPECT_EQ(b->CellJoints().GetJointDirections(),
              (std::vector<Direction>{Direction::Left, Direction::Right}));
    // A chain starts with the tile that was asked and goes outwards from it.
    EXPECT_EQ(c->GetAllInChain(), (std::vector<Cell*>{c, b, a}));
    EXPECT_EQ(board().GetCurrentJointCount(), 2);
    EXPECT_TRUE(a->CellJoints().rightJointVisual);

    engine::LogCapture log;
    // The right side of a is taken by b. The call is refused with an error and the old connection
    // stays.
    a->CellJoints().AddConnection(c, Direction::Right);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is already such connection!"));
    EXPECT_EQ(a->CellJoints().rightConnection, b);
    a->CellJoints().AddConnection(nullptr, Direction::Up);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cell is null!"));
    EXPECT_FALSE(a->CellJoints().HasConnection(Direction::Up));
    // Toggle is no side of a tile, and asking for it gives null instead of failing.
    EXPECT_EQ(a->CellJoints().ConnectionAtDirection(Direction::Toggle), nullptr);

    // Taking out the middle of a bar of three leaves two single tiles.
    b->CellJoints().RemoveAllJointsCascade();
    // A tile without joints is still a chain, with itself as the only member.
    for (Cell* t : {a, b, c}) EXPECT_EQ(t->GetAllInChain().size(), 1u);
    EXPECT_FALSE(a->CellJoints().rightJointVisual);
    EXPECT_EQ(board().GetCurrentJointCount(), 0);

    // Bars of 2, 3 and 4 are built elsewhere in these tests. A length of 5 only logs a warning.
    board().AddJointOfLengthBot(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unrecognized joint length!"));
}

TEST(DirectionTest, ReverseDirection) {
    using J = Cell::Joints;
    EXPECT_EQ(J::ReverseDirection(Direction::Right), Direction::Left);
    EXPECT_EQ(J::ReverseDirection(Direction::Left), Direction::Right);
    EXPECT_EQ(J::ReverseDirection(Direction::Up), Direction::Down);
    EXPECT_EQ(J::ReverseDirection(Direction::Down), Direction::Up);
    // Forward has no opposite here and comes back as Left.
    EXPECT_EQ(J::ReverseDirection(Direction::Forward), Direction::Left);
}

TEST_F(JointsTest, BarsAndPairsOnTheNewRow) {
    for (int length : {4, 3, 2}) {
        SCOPED_TRACE(length);
        Play(GameBoardLevel::Normal, {{1, 2, 1, 2, 1, 2}});
        board().AddJointOfLengthBot(length);
        // A bar needs one joint fewer than it has tiles, so a bar of four gives 3.
        EXPECT_EQ(board().GetCurrentJointCount(), length - 1);
    }
}

// The limit is tested before a row gets its joints and not during it, so a row may overshoot. With
// a limit of 3, a bar of four (3 joints) and a pair (1 joint) can bring the count to 4.
TEST_F(JointsTest, GenerationStopsAtTheJointLimit) {
    BoardSettings s = DefaultSettings();
    s.maxJointCount = 3;
    Make(s);
    // Generation is random, so many seeds are tried. Each is fixed, and a failure can be repeated.
    for (int seed = 0; seed < 40; ++seed) {
        Make(s, static_cast<std::uint32_t>(seed));
        Play(GameBoardLevel::Normal, {{0, 0, 0, 0, 0, 0},  //
                                      {12, 0, 0, 0, 0, 0}});
        board().AddRow();
        EXPECT_LE(board().GetCurrentJointCount(), 4);  // a bar of four and a pair at most
        const int before = board().GetCurrentJointCount();
        // Once the limit is reached or passed, the next row must come without a single new joint.
        if (before >= 3) {
            board().AddRow();
            EXPECT_EQ(board().GetCurrentJointCount(), before);
        }
    }
}

using RowsTest = BareBoard;

// The tiles at y = 0 move to y = 1, and the place they left is filled with six new ones.
TEST_F(RowsTest, ARisingRowPushesEverythingUpAndSlidesIn) {
    Play(GameBoardLevel::Easy, {{5, 0, 0, 0, 0, 7}});
    board().AddRow();
    EXPECT_EQ(At(0, 1), 5);
    EXPECT_EQ(At(5, 1), 7);
    EXPECT_EQ(board().TotalOccupiedInRow(0), 6);
    Cell* fresh = board().CellInCoordinates({2, 0});
    // No frame has run yet, so the new tile's picture is still one unit below its place, from
    // where it slides in.
    EXPECT_EQ(fresh->position, (board().CoordinatesToPosition({2, 0}) + engine::Vec2{0, -1}));
    EXPECT_FLOAT_EQ(board().timeUntilNewRow, 16.0f);
}

TEST_F(RowsTest, TheTimerTicksInTheLastFiveSecondsOfARow) {
    Play(GameBoardLevel::Hard);
    board().timeUntilNewRow = 10.0f;
    int ticks = 0;
    auto tick = board().OnRowTimerTick.Subscribe([&] { ++ticks; });
    // One sixtieth of a second longer than the timer, so the moment it runs out falls inside the
    // run.
    Run(10.0 + 1.0 / 60.0, 0.05);
    EXPECT_EQ(ticks, 6);
}

// The frames at rest count the row timer down in one go. It must stop right before the frame
// whose own step ticks or brings the row, leaving the count and the bar where those frames'
// steps one by one leave them.
TEST_F(RowsTest, TheTimerCountedAtRestStopsBeforeTheFrameThatTicksOrBringsARow) {
    // The frames field is how many frames are offered to the count, which may take fewer. From 20
    // s, 60 frames of 1/60 s last one second and can all be taken. From 0.4 s, 50 such frames
    // would last 0.83 s, so the count has to stop short of the row.
    struct Case {
        float start, dt;
        std::uint64_t frames;
    };
    for (const Case c :
         {Case{10.0f, 1.0f / 60.0f, 1000}, Case{5.02f, 1.0f / 60.0f, 100}, Case{7.3f, 0.05f, 500},
          Case{0.4f, 1.0f / 60.0f, 50}, Case{20.0f, 1.0f / 60.0f, 60}, Case{6.0f, 1.0f, 10},
          Case{0.3f, 1.0f / 60.0f, 5}}) {
        SCOPED_TRACE(testing::Message() << c.start << " by " << c.dt);
        Play(GameBoardLevel::Hard);
        board().SetTimerGoing(true);
        board().timeUntilNewRow = c.start;
        // Both runs start with the same odd bar value, so a bar written in one and not in the
        // other shows up as a difference.
        board().TimeBar.Set(-1.0f);
        const std::uint64_t taken = board().CountRowTimer(c.dt, c.frames);
        const float counted = board().timeUntilNewRow;
        const float bar = board().TimeBar.Value();

        // Goes back to the start and plays the frames just counted one at a time.
        board().timeUntilNewRow = c.start;
        board().TimeBar.Set(-1.0f);
        int ticks = 0;
        auto tick = board().OnRowTimerTick.Subscribe([&] { ++ticks; });
        for (std::uint64_t i = 0; i < taken; ++i) {
            clock.Tick(c.dt);
            board().ControlRowTimer();
        }
        EXPECT_EQ(ticks, 0);
        // Compared exactly and not within a tolerance, so the count has to round the way the
        // single steps do. Taking taken * dt off in one go could differ in the last bits.
        EXPECT_EQ(board().timeUntilNewRow, counted);
        EXPECT_EQ(board().TimeBar.Value(), bar);
        // Every offered frame was taken, so nothing says that the next one has to do something.
        if (taken == c.frames) continue;
        clock.Tick(c.dt);
        board().ControlRowTimer();
        // A new row restarts the timer, which is seen as more time left than before. A tick is
        // seen in the counter.
        EXPECT_TRUE(ticks == 1 || board().timeUntilNewRow > counted)
            << "the frame after the count neither ticked nor brought a row";
    }
}

TEST_F(RowsTest, IdleHintAtTheFirstIdleRowThenEverySecond) {
    BoardSettings s = DefaultSettings();
    // Easy multiplies the delta by 1.6, so 3.125 gives 5 s.
    s.newRowDelta = 5.0f / 1.6f;  // five-second rows in Easy
    Make(s);
    Play(GameBoardLevel::Easy, {{1, 2, 3, 4, 5, 6}});
    std::vector<int> shownAt;
    int rows = 0;
    board().trace = [&](const BoardTraceEvent& e) {
        if (e.kind != BoardTraceEvent::Kind::Row) return;
        ++rows;
        // A tip count above the number of entries means a new hint, and the number of the current
        // row is noted for it.
        if (board().tipsShown > static_cast<int>(shownAt.size())) shownAt.push_back(rows);
    };
    while (rows < 5 && clock.Time() < 60) Frame(0.05);
    // Nobody plays, so every row is an idle one. The hint comes with the first and then with every
    // second row.
    EXPECT_EQ(shownAt, (std::vector<int>{1, 3, 5}));
}

// In the second layout column 3 is filled at that height, so only the left side is open and the
// tile goes there.
TEST_F(RowsTest, AHeldTopTileSlidesToTheNearestColumnBelowRightOnATie) {
    struct Case {
        std::vector<std::vector<int>> layout;
        int heldX;
        engine::Vec2i expected;
    };
    // Columns 1 and 3 are free one row lower, both one step away: the right wins.
    const Case cases[] = {
        {{{0, 0, 4, 0, 0, 0},
          {1, 0, 2, 0, 1, 2},
          {3, 0, 5, 0, 3, 4},
          {5, 0, 3, 0, 5, 6},
          {1, 0, 2, 0, 1, 2},
          {6, 0, 7, 0, 8, 9}},
         2,
         {3, 5}},
        {{{0, 0, 4, 0, 0, 0},
          {1, 0, 2, 3, 1, 2},
          {3, 0, 5, 1, 3, 4},
          {5, 0, 3, 2, 5, 6},
          {1, 0, 2, 3, 1, 2},
          {6, 0, 7, 5, 8, 9}},
         2,
         {1, 5}},
    };
    for (const Case& c : cases) {
        Play(GameBoardLevel::Easy, c.layout);
        HoldRows();
        Press(static_cast<float>(c.heldX), 5);
        Frame();
        ASSERT_NE(board().draggedCell, nullptr);
        // Kept apart from draggedCell, which AddRow clears, so the same tile can be followed
        // afterwards.
        Cell* held = board().draggedCell;
        board().AddRow();
        // It moved one row lower; then the row rose and pushed it back up to the top row.
        EXPECT_EQ(held->ArrayCoors, c.expected);
        EXPECT_EQ(board().draggedCell, nullptr);
        // The finger is lifted before the next layout is pressed.
        Release();
        Frame();
    }
}

// No tile lies on an equal one, so nothing can merge and make room.
TEST_F(RowsTest, AFullTopRowEndsTheGameInsteadOfRising) {
    Play(GameBoardLevel::Challenge, {{1, 2, 1, 2, 1, 2},
                                     {2, 1, 2, 1, 2, 1},
                                     {1, 2, 1, 2, 1, 2},
                                     {2, 1, 2, 1, 2, 1},
                                     {1, 2, 1, 2, 1, 2},
                                     {2, 1, 2, 1, 2, 1}});
    std::vector<bool> checks;
    auto check = board().OnGameOverCheck.Subscribe([&](bool revive) { checks.push_back(revive); });
    board().AddRow();
    EXPECT_TRUE(board().IsPaused());
    // The check is raised once, with false, and the tiles are not pushed.
    EXPECT_EQ(checks, std::vector<bool>{false});
    EXPECT_EQ(At(0, 5), 1);
}

}  // namespace
}  // namespace tilerise::test
