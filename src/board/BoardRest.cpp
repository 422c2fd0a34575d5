#include "board/Board.h"

#include <cmath>

namespace tilerise {

bool Board::AtRest() {
    if (!active_ || cells.empty() || draggedCell || !uselessMovedCells.empty()) return false;
    for (const auto& object : objects_)
        if (object->destroyed || object->dying || object->IsMoving() || object->IsShaking())
            return false;
    const engine::Vec2i down{0, -1};
    for (const auto& row : cells)
        for (Cell* c : row)
            if (c && (c->Value >= Cell::MaxTileValue || CanCellBeMoved(c, down))) return false;
    return true;
}

bool Board::RowTimerOnlyCounts(float dt) const {
    if (!timerGoing) return true;
    // The same sum the timer's step makes.
    const float after = timeUntilNewRow - dt;
    if (after <= 0.0f) return false;
    const float ceilAfter = std::ceil(after);
    return !(std::ceil(timeUntilNewRow) != ceilAfter && ceilAfter <= 5.0f);
}

}  // namespace tilerise
