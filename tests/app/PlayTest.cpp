#include <algorithm>
#include <cstdint>

#include "common/GameWorld.h"
#include "engine/Random.h"

namespace tilerise::test {
namespace {

// Checks every rule-level invariant of the grid; returns the first broken one.
std::string Broken(Board& b) {
    for (int y = 0; y < b.gridHeight; ++y) {
        for (int x = 0; x < b.gridWidth; ++x) {
            Cell* c = b.cells[y][x];
            if (!c) continue;
            if (!(c->ArrayCoors == engine::Vec2i{x, y})) return "ArrayCoors disagrees with cells";
            if (c->Value < 1 || c->Value > 16) return "value out of range";
            for (Direction d :
                 {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
                Cell* o = c->CellJoints().ConnectionAtDirection(d);
                if (!o) continue;
                if (o != b.CellInCoordinates(c->ArrayCoors + DirectionShift(d)))
                    return "joint to a tile that is not the neighbour";
                if (o->CellJoints().ConnectionAtDirection(Cell::Joints::ReverseDirection(d)) != c)
                    return "one-sided joint";
            }
        }
    }
    // Loop-free: in every chain, links = members - 1.
    std::vector<Cell*> seen;
    for (const auto& row : b.cells) {
        for (Cell* c : row) {
            if (!c || std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
            const auto chain = c->GetAllInChain();
            int links = 0;
            for (Cell* m : chain) links += m->CellJoints().ConnectionCount();
            if (links / 2 != static_cast<int>(chain.size()) - 1) return "joints form a loop";
            seen.insert(seen.end(), chain.begin(), chain.end());
        }
    }
    return {};
}

class PlayTest : public GameWorld {
  protected:
    // One random finger: press a tile, wander, let go; returns when the game is over or the
    // time is up.
    void PlayRandomly(GameBoardLevel mode, std::uint32_t seed, int frames, bool check) {
        engine::Random finger(seed * 7919u + 13u);
        Play(mode);
        bool down = false;
        bool revived = false;
        float fx = 0, fy = 0;
        for (int i = 0; i < frames; ++i) {
            const int action = finger.Range(0, 20);
            if (!down && action == 0) {
                fx = static_cast<float>(finger.Range(0, 6));
                fy = static_cast<float>(finger.Range(0, 3));
                Press(fx, fy);
                down = true;
            } else if (down && action < 6) {
                fx += finger.Range(-0.8f, 0.8f);
                fy += finger.Range(-0.8f, 0.8f);
                MoveTo(fx, fy);
            } else if (down && action == 6) {
                Release();
                down = false;
            }
            Frame();
            if (check) {
                const std::string broken = Broken(board());
                ASSERT_TRUE(broken.empty()) << broken << " at frame " << i << " seed " << seed;
            }
            if (board().IsPaused() && !game->Countdown().IsActive()) {
                // Revive once when the mode offers it, otherwise start over.
                if (!revived && GameBoardLevelData::CanRevive(mode)) {
                    revived = true;
                    board().PlayerActivatedContinue();
                } else {
                    revived = false;
                    Play(mode);
                }
            }
        }
    }
};

TEST_F(PlayTest, RandomGamesKeepTheGridConsistent) {
    for (int m = 0; m < GameBoardLevelCount; ++m) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(GameBoardLevelName(static_cast<GameBoardLevel>(m)));
            BoardSettings s = DefaultSettings();
            s.newRowDelta = 2.0f;  // fast rows: many rows, joints and game overs
            Make(s, seed);
            PlayRandomly(static_cast<GameBoardLevel>(m), seed, 1500, true);
            if (HasFatalFailure()) return;
        }
    }
}

// Guards the whole rule set: a fixed seed and a fixed finger in Hard for 6000 frames must
// end on exactly this board and score. A change of any rule, of the frame order or of the
// random draws shows here first; if the change is meant, print the new values and store them.
TEST_F(PlayTest, GoldenHardGame) {
    BoardSettings s = DefaultSettings();
    s.newRowDelta = 4.0f;
    Make(s, 20240601u);
    // Every merge, row, penalty and game-over check, in order, folded into one number.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](long long v) {
        hash = (hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
    };
    auto traceAll = [&] {
        board().trace = [&](const BoardTraceEvent& e) {
            for (long long v : {static_cast<long long>(e.kind), static_cast<long long>(e.x),
                                static_cast<long long>(e.y), static_cast<long long>(e.value),
                                static_cast<long long>(e.points), static_cast<long long>(e.revive),
                                static_cast<long long>(game->GetClock().FrameCount())})
                mix(v);
        };
    };
    traceAll();
    PlayRandomly(GameBoardLevel::Hard, 42u, 6000, false);
    std::string rows;
    for (int y = board().gridHeight - 1; y >= 0; --y) {
        for (int x = 0; x < board().gridWidth; ++x) rows += std::to_string(At(x, y)) + " ";
        rows += "/";
    }
    const std::string expectedRows =
        "0 0 0 0 0 0 /0 0 1 0 0 0 /0 3 2 0 0 0 /0 1 1 0 0 3 /2 4 5 3 3 2 /6 2 1 6 1 4 /";
    const int expectedScore = 800;
    const std::uint64_t expectedHash = 420071106852005482ull;
    EXPECT_EQ(rows, expectedRows);
    EXPECT_EQ(board().CurrentScore, expectedScore);
    EXPECT_EQ(hash, expectedHash);
}

}  // namespace
}  // namespace tilerise::test
