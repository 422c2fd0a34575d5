/*
 * Turns a held pointer into grid moves of a tile and the chain joined to it, and adds a penalty
 * tile after a drag that achieved nothing. ControlDrag runs one frame: with the pointer down it
 * steps the tile through the grid, draws it near the finger and hints at a merge; with the pointer
 * up it tries a last merge and ends the drag. These steps share a DragLook, which holds for each
 * side whether the chain can move there and whether the held tile would merge. Moves go through
 * MoveCell, which raises merge events, so draggedCell is tested again afterwards.
 */
#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/GameBoardLevelData.h"
#include "engine/Log.h"

namespace tilerise {

namespace {
constexpr engine::Vec2i kRight{1, 0};
constexpr engine::Vec2i kLeft{-1, 0};
constexpr engine::Vec2i kUp{0, 1};
constexpr engine::Vec2i kDown{0, -1};
}  // namespace

// The tap event goes out whatever the input state, and before acceptInput_ is read, so a handler
// can still change the outcome. A press during a drag leaves the held tile as it is.
void Board::OnCellPointerDown(Cell* cell) {
    OnTileTapped.Raise(cell);
    if (acceptInput_ && !draggedCell) SelectDragged(cell);
}

void Board::SelectDragged(Cell* cell) {
    if (!cell) {
        engine::Log::Error("Trying to drag a null cell!");
        return;
    }
    draggedCell = cell;
    for (Cell* m : cell->GetAllInChain()) m->SetDragged(true);
    draggedCellCombined = false;
    startedDraggingFrom = cell->ArrayCoors;
    // Kept so that the tile does not jump to the finger. Gripped at x 2.3 with its centre at 2.0,
    // the offset is 0.3, and a pointer at 2.9 later asks for a centre at 2.6.
    dragStartOffset = PointerWorldPos() - cell->position;
}

// Clears the mark on the whole grid and not just on the held chain, because a merge may have
// changed that chain since it was marked. It can be called with no drag going on, as DeleteRow
// does.
void Board::DeselectDragged() {
    for (const auto& row : cells)
        for (Cell* c : row)
            if (c) c->SetDragged(false);
    draggedCell = nullptr;
}

void Board::ControlDrag() {
    if (!draggedCell) return;
    isDont = false;
    if (!PointerIsDown()) {
        // This has to work from the drawn position left by the last frame of the drag: with the
        // pointer up, PointerWorldPos has no position to report.
        ControlReleaseDragMove(false);
        // Read after the release merge, which may have ended the drag. The tile goes on the
        // penalty list only if it did not merge, cannot fall back to where it was picked up and
        // would not merge on its way down; lifting a tile and letting it drop back costs nothing.
        Cell* held = draggedCell;
        // Only the modes with penalty tiles ever drain the list; elsewhere it would hold every
        // such tile, merged away or not, for the rest of the game.
        if (held && GameBoardLevelData::MoveEmptyGeneratorNewCell(BoardLevel) &&
            !CouldDropTo(held, startedDraggingFrom) && !draggedCellCombined &&
            !WouldCellCombineBecauseGravity(held)) {
            if (auto owned = Owning(held)) uselessMovedCells.push_back(std::move(owned));
        }
        DeselectDragged();
        return;
    }
    // The finger stays where it is for the whole step.
    const engine::Vec2 pointer = PointerWorldPos();
    DragLook look;
    const bool fresh = StepInArrayDrag(0, look, pointer);
    if (draggedCell) {
        // The look can be reused only when the last step ended without a move and it still
        // describes the tile now held.
        if (!fresh || look.held != draggedCell) look = LookAround(draggedCell);
        ControlVisualDrag(look, pointer);
        ControlReleaseDragMove(true, look);
    }
}

namespace {
// The sides in the order a drag look keeps them.
constexpr engine::Vec2i kSides[4] = {kRight, kLeft, kUp, kDown};

int SideIndex(engine::Vec2i dir) {
    return dir.x > 0 ? 0 : dir.x < 0 ? 1 : dir.y > 0 ? 2 : 3;
}
}  // namespace

Board::DragLook Board::LookAround(Cell* held) {
    // The stored look answers for one tile on one state of the grid. Several callers ask within a
    // frame, and while neither has changed the chain need not be gathered again.
    if (dragLookAt_ == gridChanges_ && dragLook_.held == held) return dragLook_;
    DragLook& look = dragLook_;
    look = DragLook{};
    look.held = held;
    dragLookAt_ = gridChanges_;
    // The chain is gathered once for all four sides.
    const bool joined = !held->CellJoints().Empty();
    if (joined) held->GetAllInChain(chainScratch_);
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2i dir = kSides[i];
        look.moves[i] = CanGatheredMove(held, dir);
        if (!look.moves[i]) continue;
        // As WouldCellCombineIfMoved answers it.
        const Cell* there = CellInCoordinates(held->ArrayCoors + dir);
        if (!there || there->Value != held->Value) continue;
        // An equal neighbour from the same chain moves along with the tile, so it is no merge.
        // With two joined 3s side by side moving right, the left one finds a 3 there, but in its
        // own chain.
        look.merges[i] = joined ? std::find(chainScratch_.begin(), chainScratch_.end(), there) ==
                                      chainScratch_.end()
                                : there != held;
    }
    return look;
}

void Board::ControlInArrayDrag(int stackCount) {
    DragLook look;
    StepInArrayDrag(stackCount, look, PointerWorldPos());
}

// Moves the held tile one place, then calls itself with the same pointer, so a fast finger can
// cross several places in a frame. True means no further move was due and look fits the present
// place; after a merge, a lost drag or the depth limit it returns false and look may be stale.
bool Board::StepInArrayDrag(int stackCount, DragLook& look, engine::Vec2 pointer) {
    Cell* held = draggedCell;
    if (!held) return false;
    // Where the finger holds the tile against the centre of its place, the same sum for every
    // place, so that being nearer one place than another is decided the same way from both.
    const engine::Vec2 grip = pointer - dragStartOffset;
    const engine::Vec2 centre = CoordinatesToPosition(held->ArrayCoors);
    const float dx = grip.x - centre.x;
    const float dy = grip.y - centre.y;
    const engine::Vec2i candidates[2] = {dx > 0   ? kRight
                                         : dx < 0 ? kLeft
                                                  : engine::Vec2i{},
                                         dy > 0   ? kUp
                                         : dy < 0 ? kDown
                                                  : engine::Vec2i{}};
    const float distances[2] = {std::fabs(dx), std::fabs(dy)};
    look = LookAround(held);
    // Horizontal is tried before vertical and the first side that passes is taken. The other axis
    // gets its turn in the next call, measured from the new place.
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2i dir = candidates[i];
        if (dir == engine::Vec2i{}) continue;
        // A merge needs only its own threshold, a free move also more than half a place. With
        // places one unit apart, a finger 0.6 to the right passes the half rule, and after the
        // move it is 0.4 to the left, which does not.
        float threshold;
        const int side = SideIndex(dir);
        const bool merges = look.merges[side];
        if (merges)
            threshold = deltaToMergeHolding;
        else if (look.moves[side])
            threshold = deltaToMoveFree;
        else
            continue;
        // A free move also needs the finger nearer the new place than the tile's own: the rule
        // then decides once, and a finger halfway cannot send the tile back and forth.
        if (distances[i] < threshold || (!merges && distances[i] <= 0.5f)) continue;
        ControlVisualDrag(look, pointer);
        const int v = held->Value;
        MoveCell(held, dir);
        // The held tile's value rises only when it merges itself. If another member of the chain
        // merged, the value is unchanged and the drag goes on.
        if (held->Value == v) {
            // A straight way across the grid takes at most gridWidth + gridHeight - 2 steps, so a
            // depth beyond the sum of both means the steps are not closing in on the finger.
            if (stackCount > gridWidth + gridHeight) {
                engine::Log::Error("Potential infinite recursion!");
                return false;
            }
            return StepInArrayDrag(stackCount + 1, look, pointer);
        }
        DeselectDragged();
        draggedCellCombined = true;
        return false;
    }
    return true;
}

void Board::ControlVisualDrag() {
    if (draggedCell) ControlVisualDrag(LookAround(draggedCell), PointerWorldPos());
}

// Draws the whole chain shifted by one common delta. The pointer is clamped around the point where
// it would leave the tile at home: a full unit towards a side that can be entered, 0.1 towards a
// blocked one. A finger 0.7 to the right of a blocked tile therefore shifts it by 0.1.
void Board::ControlVisualDrag(const DragLook& look, engine::Vec2 p) {
    Cell* held = look.held;
    const engine::Vec2 home = CoordinatesToPosition(held->ArrayCoors) + dragStartOffset;
    auto reach = [&](engine::Vec2i dir) { return look.moves[SideIndex(dir)] ? 1.0f : 0.1f; };
    const float x = std::clamp(p.x, home.x - reach(kLeft), home.x + reach(kRight));
    const float y = std::clamp(p.y, home.y - reach(kDown), home.y + reach(kUp));
    const engine::Vec2 delta = engine::Vec2{x, y} - home;
    // A member that is not held glides back from where it was put.
    auto place = [&](Cell* m) {
        m->position = CoordinatesToPosition(m->ArrayCoors) + delta;
        if (!m->IsDragged) m->MarkGlide();
    };
    if (held->CellJoints().Empty()) {
        place(held);
        return;
    }
    held->GetAllInChain(visualChain_);
    for (Cell* m : visualChain_) place(m);
}

void Board::ControlReleaseDragMove(bool onlyIndication) {
    if (draggedCell) ControlReleaseDragMove(onlyIndication, LookAround(draggedCell));
}

// Looks at the drawn offset of the tile, not at the pointer, and acts on the first side that
// qualifies, horizontal first. While dragging it only makes the target hover; on release it
// carries out the merge.
void Board::ControlReleaseDragMove(bool onlyIndication, const DragLook& look) {
    // Most drags have no equal neighbour to merge with on any side.
    if (!(look.merges[0] || look.merges[1] || look.merges[2] || look.merges[3])) return;
    Cell* held = look.held;
    const engine::Vec2 d = held->position - CoordinatesToPosition(held->ArrayCoors);
    const engine::Vec2i candidates[2] = {d.x >= 0 ? kRight : kLeft, d.y >= 0 ? kUp : kDown};
    const float distances[2] = {std::fabs(d.x), std::fabs(d.y)};
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2i dir = candidates[i];
        if (!look.merges[SideIndex(dir)] || distances[i] < deltaToMergeReleasing) continue;
        if (onlyIndication) {
            if (Cell* target = CellInCoordinates(held->ArrayCoors + dir)) target->CombineHovering();
        } else {
            MoveCell(held, dir);
            draggedCellCombined = true;
        }
        return;
    }
}

bool Board::WouldCellCombineIfMoved(Cell* cell, engine::Vec2i shift) {
    if (!CanCellBeMoved(cell, shift)) return false;
    Cell* there = CellInCoordinates(cell->ArrayCoors + shift);
    if (!there || there->Value != cell->Value) return false;
    if (cell->CellJoints().Empty()) return there != cell;
    // CanCellBeMoved has just gathered the chain.
    return std::find(chainScratch_.begin(), chainScratch_.end(), there) == chainScratch_.end();
}

// Tries ever longer drops, so each shorter one has already been found possible. A 5 in row 3 above
// an empty row 2 and another 5 in row 1 passes k = 1 without a merge and answers true at k = 2.
bool Board::WouldCellCombineBecauseGravity(Cell* cell) {
    if (!cell) {
        engine::Log::Error("Cell is null!");
        return false;
    }
    for (int k = 1;; ++k) {
        if (cell->ArrayCoors.y < k) return false;
        const engine::Vec2i shift{0, -k};
        if (!CanCellBeMoved(cell, shift)) return false;
        if (WouldCellCombineIfMoved(cell, shift)) return true;
    }
}

// Tells whether the tile's chain can sink to the given row of the same column through empty
// places. An equal tile in the way blocks here, unlike in CanCellBeMoved. The tile's own place
// gives true at once, and a row below the grid gives false.
bool Board::CouldDropTo(Cell* cell, engine::Vec2i to) {
    if (!cell) {
        engine::Log::Error("Cell is null!");
        return false;
    }
    if (cell->ArrayCoors.x != to.x || cell->ArrayCoors.y < to.y) return false;
    const auto chain = SortForMovement(cell->GetAllInChain(), kDown);
    for (int k = 1;; ++k) {
        if (k > cell->ArrayCoors.y - to.y) return true;
        for (Cell* m : chain) {
            const engine::Vec2i t{m->ArrayCoors.x, m->ArrayCoors.y - k};
            if (!ValidCoordinates(t) || cells[t.y][t.x]) return false;
        }
    }
}

void Board::ControlUselessMovedCells() {
    for (std::size_t i = 0; i < uselessMovedCells.size();) {
        // A copy, not a reference: it keeps the tile alive after its entry is erased, as its
        // coordinates are still needed for the spawn.
        const std::shared_ptr<Cell> tile = uselessMovedCells[i];
        // Picking the tile up again cancels the penalty; the next release judges it afresh.
        if (tile.get() == draggedCell) {
            uselessMovedCells.erase(uselessMovedCells.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const bool onBoard = !tile->destroyed && !tile->dying &&
                             ValidCoordinates(tile->ArrayCoors) &&
                             cells[tile->ArrayCoors.y][tile->ArrayCoors.x] == tile.get();
        // The verdict waits while the tile can still sink, could merge by sinking or has not yet
        // settled at its place.
        if (onBoard && (CouldDropTo(tile.get(), tile->ArrayCoors + kDown) ||
                        WouldCellCombineBecauseGravity(tile.get()) || !tile->IsWithinHomeRange())) {
            ++i;
            continue;
        }
        uselessMovedCells.erase(uselessMovedCells.begin() + static_cast<std::ptrdiff_t>(i));
        SpawnRandomAfterUselessMove(tile->ArrayCoors);
    }
}

// Picks columns other than the cause's that do not reach the highest row. With tops at rows 2, 4,
// 4 and 1 and the cause in column 0, only column 3 qualifies. If none does, every column but the
// cause's is allowed.
void Board::SpawnRandomAfterUselessMove(engine::Vec2i cause) {
    const auto tops = HeighestColumnsY();
    const int highestRow = HeighestTileCoordinates().y;
    std::vector<bool> target(static_cast<std::size_t>(gridWidth), false);
    bool any = false;
    for (int x = 0; x < gridWidth; ++x) {
        if (x == cause.x || tops[static_cast<std::size_t>(x)].y == highestRow) continue;
        target[static_cast<std::size_t>(x)] = true;
        any = true;
    }
    if (!any)
        for (int x = 0; x < gridWidth; ++x) target[static_cast<std::size_t>(x)] = x != cause.x;

    std::vector<engine::Vec2i> free;
    std::vector<engine::Vec2i> top;
    for (const engine::Vec2i p : GetUnoccupiedCells()) {
        if (!target[static_cast<std::size_t>(p.x)]) continue;
        free.push_back(p);
        if (p.y == gridHeight - 1) top.push_back(p);
    }
    if (free.empty()) {
        engine::Log::Error("All cells are occupied!");
        return;
    }
    // The top row is preferred, so the new tile comes in from above; another free place serves
    // only when the chosen columns have none there.
    const auto& pool = top.empty() ? free : top;
    const engine::Vec2i at =
        pool[static_cast<std::size_t>(random_.Range(0, static_cast<int>(pool.size())))];
    Cell* cell = CreateTileAt(at, GenerateNoConnectionTileValue());
    Trace({BoardTraceEvent::Kind::Penalty, at.x, at.y, cell->Value});
}

}  // namespace tilerise
