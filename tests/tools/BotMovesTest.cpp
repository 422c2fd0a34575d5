#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "BotMoves.h"

namespace tilerise::bots {
namespace {

// Boards as the bots meet them and worse: columns of low values (so many tiles have an equal
// one somewhere), pieces joined side by side, some with an empty place left under them, and a
// few tiles hanging in the air.
std::vector<BotBoard> Boards(int count, int w = 6, int h = 6) {
    std::mt19937 random(5);
    auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<BotBoard> boards;
    for (int i = 0; i < count; ++i) {
        BotBoard b(w, h);
        for (int x = 0; x < w; ++x) {
            const int height = roll(0, h);
            for (int y = 0; y < height; ++y) b.Set(x, y, roll(1, 6));
        }
        for (int n = roll(0, 3); n > 0; --n) {
            const int x = roll(0, w - 2), y = roll(0, h - 2);
            if (!b.Value(x, y) || !b.Value(x + 1, y)) continue;
            b.Link({x, y}, {x + 1, y});
            if (y > 0 && roll(0, 2) == 0) b.Set(x, y - 1, 0);
        }
        if (roll(0, 3) == 0) b.Set(roll(0, w - 1), h - 1, roll(1, 6));
        boards.push_back(b);
    }
    return boards;
}

// The sizes the bots' searches take two ways: a board whose grid, with a wall around it,
// fits a word of bits, and a larger one (a board made larger through the settings).
constexpr std::pair<int, int> kSizes[] = {{6, 6}, {9, 7}};

// The empty places a tile lifted from (x, y) passes through, and the equal tiles next to them
// it can merge into: found here by a plain flood, to check the bots' own search against.
std::set<std::pair<int, int>> Reachable(const BotBoard& b, int x, int y) {
    const int v = b.Value(x, y);
    const bool ownColumnOpen = y + 1 >= b.Height() || b.Value(x, y + 1) == 0;
    std::set<std::pair<int, int>> reached{{x, y}}, equal;
    std::vector<std::pair<int, int>> todo{{x, y}};
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int qx = px + dx, qy = py + dy;
            if (!b.Inside(qx, qy) || (qx == x && qy == y)) continue;
            if (b.Value(qx, qy) == v) equal.insert({qx, qy});
            if (b.Value(qx, qy) || reached.count({qx, qy})) continue;
            if (qx == x && qy <= y && !ownColumnOpen) continue;
            reached.insert({qx, qy});
            todo.push_back({qx, qy});
        }
    }
    return equal;
}

void ExpectSameMove(const DragMove& a, const DragMove& b) {
    EXPECT_EQ(a.from, b.from);
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_EQ(a.mergeInto, b.mergeInto);
    EXPECT_EQ(a.piece, b.piece);
    EXPECT_TRUE(a.after == b.after);
    EXPECT_EQ(a.outcome.merges, b.outcome.merges);
    EXPECT_EQ(a.outcome.points, b.outcome.points);
    EXPECT_EQ(a.outcome.sixteens, b.outcome.sixteens);
    EXPECT_EQ(a.outcome.topValue, b.outcome.topValue);
}

// Without drops the search leaves out the tiles that reach no equal one; what it keeps must
// be every merge a lifted tile can reach, and, move for move, the merges and the useful piece
// steps it finds with drops.
TEST(BotMovesTest, WithoutDropsEveryReachableMergeIsFoundAsWithDrops) {
    for (const auto& [w, h] : kSizes) {
        SCOPED_TRACE(testing::Message() << w << " by " << h);
        std::vector<DragMove> all, merges;
        int compared = 0;
        for (const BotBoard& board : Boards(400, w, h)) {
            FindDrags(board, Drops::All, all);
            FindDrags(board, Drops::None, merges);
            std::vector<const DragMove*> kept;
            for (const DragMove& m : all)
                if (m.mergeInto || (m.piece && !m.useless)) kept.push_back(&m);
            ASSERT_EQ(kept.size(), merges.size());
            for (std::size_t i = 0; i < merges.size(); ++i) ExpectSameMove(*kept[i], merges[i]);

            for (int y = 0; y < board.Height(); ++y) {
                for (int x = 0; x < board.Width(); ++x) {
                    if (!board.Value(x, y) || board.Joined(x, y) || board.Value(x, y) >= 16)
                        continue;
                    std::set<std::pair<int, int>> found;
                    for (const DragMove& m : merges)
                        if (m.from == engine::Vec2i{x, y} && m.mergeInto)
                            found.insert({m.mergeInto->x, m.mergeInto->y});
                    EXPECT_EQ(found, Reachable(board, x, y)) << "tile at " << x << ", " << y;
                    compared += !found.empty();
                }
            }
        }
        // The boards gave the search merges to find.
        EXPECT_GT(compared, 400);
    }
}

// With only the drops that merge, the search keeps every move that merges, in the order the
// search with every drop has them: on boards as they come, where a drop may start a fall, and
// at rest, where the bits tell most tiles apart that cannot land on their own value.
TEST(BotMovesTest, WithMergingDropsEveryMoveThatMergesIsKeptInOrder) {
    for (const auto& [w, h] : kSizes) {
        SCOPED_TRACE(testing::Message() << w << " by " << h);
        std::vector<DragMove> all, merging;
        int mergingDrops = 0;
        for (BotBoard board : Boards(400, w, h)) {
            for (const bool settled : {false, true}) {
                if (settled) {
                    BotBoard::Outcome ignored;
                    board.Settle(ignored);
                    board.ResetStreaks();
                }
                FindDrags(board, Drops::All, all);
                FindDrags(board, Drops::Merging, merging);
                std::vector<const DragMove*> kept;
                for (const DragMove& m : all)
                    if (m.outcome.merges > 0) kept.push_back(&m);
                ASSERT_EQ(kept.size(), merging.size());
                for (std::size_t i = 0; i < merging.size(); ++i) {
                    ExpectSameMove(*kept[i], merging[i]);
                    mergingDrops += !merging[i].mergeInto && !merging[i].piece;
                }
            }
        }
        // Drops that merge were among them.
        EXPECT_GT(mergingDrops, 200);
    }
}

// A drop lets the lifted tile go at the end of its path; whatever short way the search takes
// to the board that leaves, it must be the one the full settling gives, streaks and points
// included. The boards as they come (some with tiles in the air) and the same boards once at
// rest, where drops onto equal and unequal tops, beside and under pieces, all occur.
TEST(BotMovesTest, EveryDropLeavesTheBoardOfAFullSettling) {
    for (const auto& [w, h] : kSizes) {
        SCOPED_TRACE(testing::Message() << w << " by " << h);
        std::vector<DragMove> moves;
        int drops = 0, atRest = 0;
        for (BotBoard board : Boards(300, w, h)) {
            for (const bool settled : {false, true}) {
                if (settled) {
                    BotBoard::Outcome ignored;
                    board.Settle(ignored);
                    board.ResetStreaks();
                    ASSERT_TRUE(board.AtRest());
                }
                atRest += board.AtRest();
                FindDrags(board, Drops::All, moves);
                for (const DragMove& m : moves) {
                    if (m.piece || m.mergeInto) continue;
                    ASSERT_FALSE(m.cells.empty());
                    BotBoard expected = board;
                    expected.ResetStreaks();
                    const int v = board.Value(m.from.x, m.from.y);
                    expected.Set(m.from.x, m.from.y, 0);
                    expected.Set(m.cells.back().x, m.cells.back().y, v);
                    BotBoard::Outcome outcome;
                    expected.Settle(outcome);
                    EXPECT_TRUE(m.after == expected)
                        << "drop from " << m.from.x << ", " << m.from.y;
                    EXPECT_EQ(m.outcome.merges, outcome.merges);
                    EXPECT_EQ(m.outcome.points, outcome.points);
                    EXPECT_EQ(m.outcome.sixteens, outcome.sixteens);
                    EXPECT_EQ(m.outcome.topValue, outcome.topValue);
                    EXPECT_EQ(m.useless, outcome.merges == 0);
                    ++drops;
                }
            }
        }
        EXPECT_GT(drops, 3000);
        EXPECT_GT(atRest, 300);
    }
}

// A merge steps the lifted tile from the end of its path onto its equal tile; where the tiles
// over it only fall a place, the search settles the board itself, and the board and points
// must be those of the full settling. The boards as they come and once at rest, where columns
// over the lifted tile fall onto equal and unequal tiles, and merged tiles meet equal ones.
TEST(BotMovesTest, EveryMergeLeavesTheBoardOfAFullSettling) {
    for (const auto& [w, h] : kSizes) {
        SCOPED_TRACE(testing::Message() << w << " by " << h);
        std::vector<DragMove> moves;
        int merges = 0, fallen = 0;
        for (BotBoard board : Boards(300, w, h)) {
            for (const bool settled : {false, true}) {
                if (settled) {
                    BotBoard::Outcome ignored;
                    board.Settle(ignored);
                    board.ResetStreaks();
                }
                FindDrags(board, Drops::None, moves);
                for (const DragMove& m : moves) {
                    if (!m.mergeInto) continue;
                    BotBoard expected = board;
                    expected.ResetStreaks();
                    const int v = board.Value(m.from.x, m.from.y);
                    expected.Set(m.from.x, m.from.y, 0);
                    expected.Set(m.end.x, m.end.y, v);
                    std::vector<engine::Vec2i> mover{m.end};
                    BotBoard::Outcome outcome;
                    expected.Shift(mover, m.mergeInto->x - m.end.x, m.mergeInto->y - m.end.y,
                                   outcome);
                    expected.Settle(outcome);
                    EXPECT_TRUE(m.after == expected)
                        << "merge from " << m.from.x << ", " << m.from.y << " into "
                        << m.mergeInto->x << ", " << m.mergeInto->y;
                    EXPECT_EQ(m.outcome.merges, outcome.merges);
                    EXPECT_EQ(m.outcome.points, outcome.points);
                    EXPECT_EQ(m.outcome.sixteens, outcome.sixteens);
                    EXPECT_EQ(m.outcome.topValue, outcome.topValue);
                    ++merges;
                    fallen += m.from.y + 1 < h && board.Value(m.from.x, m.from.y + 1) != 0;
                }
            }
        }
        EXPECT_GT(merges, 1000);
        EXPECT_GT(fallen, 200);
    }
}

// A search without paths finds the same moves, each with its path left out; the finger's way
// for one of them, found once it is chosen, is the way the search with paths took. The boards
// as they come and at rest, with drops and without, and one whose 1 at (2, 3) has a tile on
// it and open places under it that a way past its own column would take.
TEST(BotMovesTest, APathFoundForTheChosenMoveIsTheOneTheSearchTook) {
    BotBoard underOpen(6, 6);
    const char* rows[] = {"200000", "201102", "201300", "410004", "321000", "003030"};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) underOpen.Set(x, y, rows[5 - y][x] - '0');
    for (const auto& [w, h] : kSizes) {
        SCOPED_TRACE(testing::Message() << w << " by " << h);
        std::vector<BotBoard> boards = Boards(300, w, h);
        if (w == 6 && h == 6) boards.push_back(underOpen);
        std::vector<DragMove> withPaths, without;
        int walked = 0;
        for (BotBoard board : boards) {
            for (const bool settled : {false, true}) {
                if (settled) {
                    BotBoard::Outcome ignored;
                    board.Settle(ignored);
                    board.ResetStreaks();
                }
                for (const Drops drops : {Drops::All, Drops::Merging, Drops::None}) {
                    FindDrags(board, drops, withPaths);
                    FindDrags(board, drops, without, false);
                    ASSERT_EQ(withPaths.size(), without.size());
                    for (std::size_t i = 0; i < without.size(); ++i) {
                        const DragMove& a = withPaths[i];
                        const DragMove& b = without[i];
                        EXPECT_EQ(a.end, b.end);
                        EXPECT_EQ(a.end, a.cells.empty() ? a.from : a.cells.back());
                        EXPECT_EQ(b.cells.empty(), !b.piece);
                        DragMove unwalked = a;
                        unwalked.cells = b.cells;
                        ExpectSameMove(unwalked, b);
                        const BotPlan plan = DragPlan(board, b);
                        EXPECT_EQ(plan.from, DragPlan(board, a).from);
                        EXPECT_EQ(plan.path, DragPlan(board, a).path);
                        walked += a.cells.size() > 1;
                    }
                }
            }
        }
        // Paths of more than one step were found again.
        EXPECT_GT(walked, 1000);
    }
}

// A board's look and weights, taken many places at a time where the board fits a word and
// in a pass over the places beyond, count what the plain counts of the board count: boards as
// they come, with 15s and 16s among their tiles (16s make no pairs), and each drag's board,
// looked over afresh and, for a drop that moved only its tile, from the board before.
TEST(BotMovesTest, ABoardsLookAndWeightsCountAsItsPlainCounts) {
    constexpr std::pair<int, int> sizes[] = {{6, 6}, {9, 7}, {10, 8}};
    std::mt19937 random(9);
    std::vector<DragMove> moves;
    int looked = 0, moved = 0;
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " by " << h);
        for (BotBoard board : Boards(200, w, h)) {
            for (int n = 0; n < 3; ++n) {
                const int x = static_cast<int>(random() % static_cast<unsigned>(w));
                const int y = board.ColumnHeight(x) - 1;
                if (y >= 0 && !board.Joined(x, y))
                    board.Set(x, y, 15 + static_cast<int>(random() % 2));
            }
            FindDrags(board, Drops::All, moves);
            // And once at rest, where the drops move only their tiles.
            BotBoard settled = board;
            BotBoard::Outcome ignored;
            settled.Settle(ignored);
            settled.ResetStreaks();
            std::vector<DragMove> settledMoves;
            FindDrags(settled, Drops::All, settledMoves);
            std::vector<BotBoard> all{board};
            for (const DragMove& m : moves) all.push_back(m.after);
            // A drop that moved only its tile is looked over from the board it was found on.
            const BotBoard::Look before = board.LookOver();
            std::vector<std::pair<BotBoard::Look, const BotBoard*>> looks;
            for (const BotBoard& b : all) looks.emplace_back(b.LookOver(), &b);
            for (std::size_t i = 0; i < moves.size(); ++i) {
                const DragMove& m = moves[i];
                if (!m.landing) continue;
                looks.emplace_back(m.after.LookAfterMove(before, m.from, *m.landing), &all[i + 1]);
                ++moved;
            }
            const BotBoard::Look settledLook = settled.LookOver();
            for (const DragMove& m : settledMoves) {
                if (!m.landing) continue;
                looks.emplace_back(m.after.LookAfterMove(settledLook, m.from, *m.landing),
                                   &m.after);
                ++moved;
            }
            for (const auto& [look, at] : looks) {
                const BotBoard& b = *at;
                EXPECT_EQ(look.occupied, b.Occupied());
                EXPECT_EQ(look.adjacentPairs, b.AdjacentPairs());
                EXPECT_EQ(look.anyPairLeft, b.AnyPairLeft());
                for (int x = 0; x < w; ++x)
                    EXPECT_EQ(look.heights[static_cast<std::size_t>(x)], b.ColumnHeight(x));
                for (int row = 0; row < h; ++row) {
                    const BotBoard::Weights weights = b.Weigh(row);
                    EXPECT_EQ(weights.adjacentPairs, b.AdjacentPairs());
                    EXPECT_EQ(weights.maxHeight, b.MaxHeight());
                    EXPECT_EQ(weights.occupiedInRow, b.OccupiedInRow(row));
                }
                ++looked;
            }
        }
    }
    EXPECT_GT(looked, 10000);
    EXPECT_GT(moved, 2000);
}

}  // namespace
}  // namespace tilerise::bots
