/*
 * Brings a snapshot's cell list to the length of the grid it will be rebuilt on.
 */
#include "board/GameState.h"

#include <string>

#include "engine/Log.h"

namespace tilerise {

void FitCellsToGrid(GameState& state, int gridWidth, int gridHeight) {
    // Widened before multiplying so that large dimensions cannot overflow int. A zero or negative
    // dimension expects no cells.
    const long long expected =
        gridWidth > 0 && gridHeight > 0 ? static_cast<long long>(gridWidth) * gridHeight : 0;
    const auto stored = static_cast<long long>(state.Cells.size());
    if (stored == 0 || stored == expected) return;
    engine::Log::Warning("The stored board has " + std::to_string(stored) +
                         " positions but the grid has " + std::to_string(expected) +
                         "; keeping the positions that fit.");
    // Cuts or extends at the end of the list. At width 5, 45 stored cells on a 40-cell grid lose
    // the top row; 35 gain a row of empty ones.
    state.Cells.resize(static_cast<std::size_t>(expected));
}

}  // namespace tilerise
