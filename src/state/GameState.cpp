/*
 * FitCellsToGrid leaves the state untouched, whatever grid size it is given.
 */
#include "state/GameState.h"

namespace tilerise {

void FitCellsToGrid(GameState& state, int gridWidth, int gridHeight) {
    (void)state;
    (void)gridWidth;
    (void)gridHeight;
}

}  // namespace tilerise
