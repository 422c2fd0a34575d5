#include "board/Board.h"

#include <cmath>

#include "board/GameBoardLevelData.h"

namespace tilerise {

bool Board::AtRest() {
    if (!active_ || cells.empty() || draggedCell) return false;
    // The moves that were of no use only bring penalty tiles in the modes that have them;
    // elsewhere the list is never looked at.
    if (GameBoardLevelData::MoveEmptyGeneratorNewCell(BoardLevel) && !uselessMovedCells.empty())
        return false;
    for (const auto& object : objects_)
        if (object->destroyed || object->dying || object->IsMoving() || object->IsShaking())
            return false;
    // Nothing moves while this looks: a chain's tiles share one answer.
    ++gravityLook_;
    for (const auto& row : cells)
        for (Cell* c : row)
            if (c && (c->Value >= Cell::MaxTileValue ||
                      (c->CellJoints().Empty() ? CanFall(c) : ChainCanFall(c))))
                return false;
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

std::uint64_t Board::CountRowTimer(float dt, std::uint64_t frames) {
    if (!timerGoing) return frames;
    std::uint64_t taken = 0;
    // The bar shows the count of the last step that left more than its floor.
    float shown = -1.0f;
    for (; taken < frames && RowTimerOnlyCounts(dt); ++taken) {
        timeUntilNewRow -= dt;
        if (timeUntilNewRow > 0.35f) shown = timeUntilNewRow;
    }
    if (shown > 0.0f) TimeBar.Set(shown / CurrentNewRowDelta());
    return taken;
}

}  // namespace tilerise
