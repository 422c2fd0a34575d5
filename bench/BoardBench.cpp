// Cost of one board frame: the seven per-frame steps plus every tile's picture step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "board/Board.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

using tilerise::Board;
using tilerise::BoardServices;
using tilerise::BoardSettings;
using tilerise::Direction;

// A board with only what it needs around it: clock, routines, input, camera, random source.
struct BoardRig {
    // The rig copies no services; it passes its own members to the board, with nullptr as the last
    // one. The environment is set up before a game is created, and the game is unpaused last so
    // that Frame has a running game to advance.
    explicit BoardRig(int size) {
        BoardSettings settings;
        settings.gridWidth = size;
        settings.gridHeight = size;
        board = std::make_unique<Board>(
            BoardServices{clock, scheduler, input, camera, random, nullptr}, settings);
        board->SetUpEnvironment();
        board->CreateNewGame(tilerise::GameBoardLevel::Hard, false, nullptr);
        board->UnPauseGame();
    }
    // Members are destroyed in reverse order, so quiet would otherwise go before the board. The
    // reset ends the board while the log capture and the services still exist.
    ~BoardRig() { board.reset(); }
    // The clock ticks first so that the board, the cells and the routines all work at the same new
    // time. Destroyed objects are collected last, after the routines have run.
    void Frame(double dt = 1.0 / 120.0) {
        clock.Tick(dt);
        board->Update();
        board->UpdateCells();
        scheduler.Update();
        board->CollectDestroyedObjects();
    }
    // Must stay above scheduler, whose initializer takes it.
    engine::ManualClock clock;
    engine::RoutineScheduler scheduler{clock};
    engine::Input input;
    engine::Camera camera;
    engine::Random random{7};
    std::unique_ptr<Board> board;
    engine::LogCapture quiet;
};

// Records the link on both tiles, the second under the reverse direction. Both positions must
// already hold a tile.
void Join(Board& b, engine::Vec2i a, Direction d) {
    tilerise::Cell* c1 = b.CellInCoordinates(a);
    tilerise::Cell* c2 = b.CellInCoordinates(a + tilerise::DirectionShift(d));
    c1->CellJoints().AddConnection(c2, d);
    c2->CellJoints().AddConnection(c1, tilerise::Cell::Joints::ReverseDirection(d));
}

// Four full rows with chains, three tiles falling from the top row, one tile held.
void SetUpBusy(BoardRig& rig) {
    Board& b = *rig.board;
    b.DestroyAllCells(false);
    b.CollectDestroyedObjects();
    // Values run from 1 to 8 and neighbours always differ: (0, 0) gives 1 + 11 % 8 = 4, (1, 0)
    // gives 5 and (0, 1) gives 3.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) b.CreateTileAt({x, y}, 1 + (x + 3 - y + 8) % 8);
    // Row 4 stays empty beneath these. Their values 9, 10 and 11 match nothing in the rows below.
    for (int x : {0, 2, 4}) b.CreateTileAt({x, 5}, 9 + x / 2);
    Join(b, {0, 0}, Direction::Right);
    Join(b, {2, 1}, Direction::Right);
    Join(b, {4, 0}, Direction::Up);
    b.timeUntilNewRow = 1e9f;
    const engine::Vec2 grab = b.CoordinatesToPosition({5, 3}) + engine::Vec2{0.2f, 0.0f};
    // The press comes before the pointer-down call and the move after it, leaving the pointer 0.5
    // right of and 0.2 above the tile's position.
    rig.input.PressMouse(rig.camera.WorldToScreen(grab));
    b.OnCellPointerDown(b.CellInCoordinates({5, 3}));
    rig.input.MoveMouse(rig.camera.WorldToScreen(grab + engine::Vec2{0.3f, 0.2f}));
}

void BM_BoardFrame(benchmark::State& state) {
    BoardRig rig(6);
    SetUpBusy(rig);
    int frames = 0;
    for (auto _ : state) {
        // Falling tiles land after a few dozen frames; start over so every frame has them.
        if (++frames == 24) {
            // The rebuild is kept out of the measured time. The first layout serves 23 frames and
            // each later one 24, because the frame right after a rebuild runs with the count at 0.
            state.PauseTiming();
            SetUpBusy(rig);
            frames = 0;
            state.ResumeTiming();
        }
        rig.Frame();
    }
}
BENCHMARK(BM_BoardFrame);

void BM_BoardFrameFull(benchmark::State& state) {
    // The argument is a cell count, so its root is the side: 36, 144 and 576 give 6, 12 and 24.
    // Rounding keeps a root just under a whole number from losing a column.
    const int size = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    BoardRig rig(size);
    Board& b = *rig.board;
    b.DestroyAllCells(false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) b.CreateTileAt({x, y}, 1 + (x + 2 * y) % 8);
    b.timeUntilNewRow = 1e9f;
    for (auto _ : state) rig.Frame();
    state.counters["cells"] = static_cast<double>(size * size);
}
BENCHMARK(BM_BoardFrameFull)->Arg(36)->Arg(144)->Arg(576);

}  // namespace
