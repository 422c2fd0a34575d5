#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "common/BoardLayout.h"
#include "common/SavedRecord.h"
#include "common/TempFolder.h"
#include "state/SaveManager.h"

namespace tilerise::test {

// A whole headless game in a fresh data folder, with helpers to lay out tiles and to point
// at grid positions the way a finger would.
class GameWorld : public ::testing::Test {
  protected:
    void SetUp() override { Make(DefaultSettings()); }

    void Make(const BoardSettings& settings, std::uint32_t seed = 1) {
        game.reset();
        GameOptions options;
        options.dataFolder = folder.Path();
        options.seed = seed;
        options.developmentKeys = true;
        if (withContent) options.contentFolder = TILERISE_DATA_DIR;
        options.levels = levels;
        game = std::make_unique<Game>(settings, options);
        // Presses go straight to the tiles: these tests are about the board, not about what
        // the interface lays over it.
        game->uiPixelsPerUnit = 0.0f;
    }

    Board& board() { return game->GetBoard(); }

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

    void Frame(double dt = 1.0 / 60.0) { game->Frame(dt); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void Run(double seconds, double dt = 1.0 / 60.0) {
        const double end = game->GetClock().Time() + seconds;
        while (game->GetClock().Time() + 1e-9 < end) Frame(dt);
    }

    engine::Vec2 Screen(float gx, float gy) {
        const engine::Vec2 world{gx - (board().gridWidth * 0.5f - 0.5f),
                                 gy - (board().gridHeight * 0.5f - 0.5f)};
        return game->GetCamera().WorldToScreen(world);
    }
    void Press(float gx, float gy) { game->GetInput().PressMouse(Screen(gx, gy)); }
    void MoveTo(float gx, float gy) { game->GetInput().MoveMouse(Screen(gx, gy)); }
    void Release() { game->GetInput().ReleaseMouse(); }

    // The popup showing ("LevelUpRegion", ...), or empty.
    std::string Popup() { return game->Popups().ShownRegionTypeName(); }

    // What the next Make reads besides the board's settings: the shipped data folder
    // (translations, bundles, prices), and rungs that replace data/levels.json.
    bool withContent = false;
    std::optional<std::vector<LevelsControl::LevelRequirement>> levels;
    TempFolder folder;
    std::unique_ptr<Game> game;
};

}  // namespace tilerise::test
