#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/InputBridge.h"
#include "board/MemoryRecords.h"
#include "common/BoardLayout.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace tilerise::test {

// A board on its own, as the rules see it: a manual clock and its routines, the input it reads,
// a camera, the records in memory. A frame runs the board's share of the game's frame: a press
// goes to the tile under it, then the board's steps, the tiles' glide and the routines.
class BareBoard : public ::testing::Test {
  protected:
    void SetUp() override { Make(DefaultSettings()); }

    void Make(const BoardSettings& settings, std::uint32_t seed = 1) {
        board_.reset();
        random_ = std::make_unique<engine::Random>(seed);
        board_ = std::make_unique<Board>(
            BoardServices{clock, scheduler, input, camera, *random_, &records}, settings);
        board_->developmentKeys = true;
        board_->Start();
    }

    Board& board() { return *board_; }

    // Starts a fresh running game in the mode, then lays out the tiles if given.
    void Play(GameBoardLevel mode, const std::vector<std::vector<int>>& rowsFromTop = {}) {
        board().CreateNewGame(mode, false, nullptr);
        board().UnPauseGame();
        if (!rowsFromTop.empty()) Layout(rowsFromTop);
    }
    void Layout(const std::vector<std::vector<int>>& rowsFromTop) {
        LayOutRows(board(), rowsFromTop);
    }
    // A merge that leaves no pair on a low board brings the next row early; tests that look at
    // a few tiles for a while keep the rows away.
    void HoldRows() { board().SetTimerGoing(false); }
    int At(int x, int y) { return ValueAt(board(), x, y); }
    void Join(engine::Vec2i a, Direction fromA) {
        Cell* c1 = board().CellInCoordinates(a);
        Cell* c2 = board().CellInCoordinates(a + DirectionShift(fromA));
        c1->CellJoints().AddConnection(c2, fromA);
        c2->CellJoints().AddConnection(c1, Cell::Joints::ReverseDirection(fromA));
    }

    void Frame(double dt = 1.0 / 60.0) {
        clock.Tick(dt);
        if (auto pixel = input.Current().PressedAt())
            if (Cell* cell = board().WorldPosToCell(camera.ScreenToWorld(*pixel)))
                cell->OnPointerDown();
        pointer_.DoubleClickUpdate();
        board().Update();
        board().UpdateCells();
        scheduler.Update();
        scheduler.UpdateEndOfFrame();
        board().CollectDestroyedObjects();
        input.BeginFrame();
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void Run(double seconds, double dt = 1.0 / 60.0) {
        const double end = clock.Time() + seconds;
        while (clock.Time() + 1e-9 < end) Frame(dt);
    }

    engine::Vec2 Screen(float gx, float gy) {
        const engine::Vec2 world{gx - (board().gridWidth * 0.5f - 0.5f),
                                 gy - (board().gridHeight * 0.5f - 0.5f)};
        return camera.WorldToScreen(world);
    }
    void Press(float gx, float gy) { input.PressMouse(Screen(gx, gy)); }
    void MoveTo(float gx, float gy) { input.MoveMouse(Screen(gx, gy)); }
    void Release() { input.ReleaseMouse(); }

    engine::ManualClock clock;
    engine::RoutineScheduler scheduler{clock};
    engine::Input input;
    engine::Camera camera;
    MemoryRecords records;

  private:
    InputBridge pointer_{input, camera, clock};
    std::unique_ptr<engine::Random> random_;
    std::unique_ptr<Board> board_;
};

}  // namespace tilerise::test
