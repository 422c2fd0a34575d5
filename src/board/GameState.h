#pragma once

#include <vector>

#include "board/GameBoardLevel.h"

namespace tilerise {

// A snapshot of the board: what the save file keeps of a game in progress. The board captures
// it (`Board::CreateStateFromCurrent`) and rebuilds from it (`Board::ApplyGameStateValues`).
struct GameState {
    // One grid position; an empty position has value 0 and no joints.
    struct CellState {
        int Value = 0;
        bool LeftJoint = false;
        bool RightJoint = false;
        bool UpJoint = false;
        bool DownJoint = false;

        bool operator==(const CellState&) const = default;
    };

    // Rows from the bottom row upward, each row from column 0: (x, y) is at y * gridWidth + x.
    // Empty for a snapshot without cells.
    std::vector<CellState> Cells;
    int Score = 0;
    float TimeLeft = 0.0f;
    int BestTile = 0;
    int MaxCount = 0;
    GameBoardLevel level = GameBoardLevel::Easy;

    bool operator==(const GameState&) const = default;

    static int IndexOf(int x, int y, int gridWidth) { return y * gridWidth + x; }
};

// A stored cell list must hold one entry per position of the grid it is rebuilt on. A list of
// another length (a file from a build with another grid, or a damaged one) keeps the positions
// that fit, drops the rest and logs a warning; an empty list stays empty. Call it before
// rebuilding a board from a snapshot that came from a file.
void FitCellsToGrid(GameState& state, int gridWidth, int gridHeight);

}  // namespace tilerise
