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
    if (gridRestsAt_ == gridChanges_) return true;
    for (const auto& row : cells)
        for (Cell* c : row)
            if (c && (c->Value >= Cell::MaxTileValue ||
                      (c->CellJoints().Empty() ? CanFall(c) : ChainCanFall(c))))
                return false;
    gridRestsAt_ = gridChanges_;
    // Gravity would find none either.
    fallers_.clear();
    fallersAt_ = gridChanges_;
    return true;
}

namespace {

// A step of the timer down to `after` only counts when the new row is not due yet and the
// rounded-up count the bar ticks on stays put through its last five seconds.
bool StepOnlyCounts(float ceilBefore, float after, float& ceilAfter) {
    if (after <= 0.0f) return false;
    ceilAfter = std::ceil(after);
    return !(ceilBefore != ceilAfter && ceilAfter <= 5.0f);
}

}  // namespace

bool Board::RowTimerOnlyCounts(float dt) const {
    if (!timerGoing) return true;
    // The same sum the timer's step makes.
    float ceilAfter = 0.0f;
    return StepOnlyCounts(std::ceil(timeUntilNewRow), timeUntilNewRow - dt, ceilAfter);
}

std::uint64_t Board::CountRowTimer(float dt, std::uint64_t frames) {
    if (!timerGoing) return frames;
    std::uint64_t taken = 0;
    // The bar shows the count of the last step that left more than its floor.
    float shown = -1.0f;
    // A step's rounded-up count after is the next step's count before.
    float ceilNow = std::ceil(timeUntilNewRow);
    for (float ceilAfter = 0.0f; taken < frames; ++taken) {
        const float after = timeUntilNewRow - dt;
        // Most steps stay within the same whole second, where the rounded-up count is the one
        // before (an exact test for whole counts; anything else goes the long way).
        if (after > 0.0f && after <= ceilNow && after > ceilNow - 1.0f)
            ceilAfter = ceilNow;
        else if (!StepOnlyCounts(ceilNow, after, ceilAfter))
            break;
        timeUntilNewRow = after;
        ceilNow = ceilAfter;
        if (timeUntilNewRow > 0.35f) shown = timeUntilNewRow;
    }
    if (shown > 0.0f) TimeBar.Set(shown / CurrentNewRowDelta());
    return taken;
}

}  // namespace tilerise
