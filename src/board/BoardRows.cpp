/*
 * Runs the countdown to the next row and brings that row in. ControlRowTimer takes the frame's
 * time off timeUntilNewRow and calls AddRow once nothing is left. AddRow lowers what it can from
 * the top row, lets go of the held tile, then either hands over to the game-over check or shifts
 * the grid up and fills row 0. New rows may then get joints, whose size depends on the highest
 * tile on the board.
 */
#include <cmath>

#include "board/Board.h"
#include "engine/Log.h"

namespace tilerise {

namespace {
constexpr engine::Vec2i kRight{1, 0};
constexpr engine::Vec2i kLeft{-1, 0};
constexpr engine::Vec2i kDown{0, -1};

engine::Vec2i operator*(engine::Vec2i v, int k) {
    return {v.x * k, v.y * k};
}

void Link(Cell* a, Cell* b, Direction fromA) {
    if (!a) {
        engine::Log::Error("Cell is null!");
        return;
    }
    // A missing b is logged by AddConnection, which then leaves the slot as it was.
    a->CellJoints().AddConnection(b, fromA);
    if (b) b->CellJoints().AddConnection(a, Cell::Joints::ReverseDirection(fromA));
}
}  // namespace

float Board::CurrentNewRowDelta() const {
    // With a newRowDelta of 10, Easy waits 10 * 1.6 = 16 seconds and PureChallenge 6.
    return GameBoardLevelData::GetNewRowTimeDelta(BoardLevel) * newRowDelta;
}

int Board::GetCurrentJointCount() const {
    int sides = 0;
    for (const auto& row : cells)
        for (const Cell* c : row)
            if (c) sides += c->CellJoints().ConnectionCount();
    // A joint is stored on both of its tiles, so the sides are halved: three tiles in a line have
    // 1 + 2 + 1 = 4 sides, which is 2 joints.
    return sides / 2;
}

// With r at 0 or 1 the highest tile picks the chain: 12 and up gives four tiles, 10 or 11 three, 7
// to 9 a pair and nothing more. From 10 up, whatever r was, a further draw of 0 adds a pair.
void Board::GenerateJoints() {
    const int h = CurrentHeighestValue();
    const int r = random_.Range(0, 3);
    if (r <= 1) {
        if (h >= 12) {
            AddJointOfLengthBot(4);
        } else if (h >= 10) {
            AddJointOfLengthBot(3);
        } else {
            if (h >= 7) AddJointOfLengthBot(2);
            return;
        }
    } else if (h < 10) {
        return;
    }
    if (random_.Range(0, 3) == 0) AddJointOfLengthBot(2);
}

// The length counts tiles, not joints, so 4 makes three links along the bottom row.
void Board::AddJointOfLengthBot(int length) {
    auto at = [this](int x, int y) { return CellInCoordinates({x, y}); };
    switch (length) {
        case 4: {
            const int a = random_.Range(0, gridWidth - 3);
            for (int i = 0; i < 3; ++i) Link(at(a + i, 0), at(a + i + 1, 0), Direction::Right);
            break;
        }
        case 3: {
            const int a = random_.Range(0, gridWidth - 2);
            for (int i = 0; i < 2; ++i) Link(at(a + i, 0), at(a + i + 1, 0), Direction::Right);
            break;
        }
        case 2: {
            const int v = random_.Range(0, 2);
            const int b = random_.Range(0, gridWidth - 1);
            Cell* above = at(b, 1);
            // The upright pair needs a tile above whose lower side is still free; otherwise the
            // draw falls through to a pair lying in row 0.
            if (v == 0 && above && !above->CellJoints().HasConnection(Direction::Down)) {
                Link(at(b, 0), above, Direction::Up);
                break;
            }
            Cell* left = at(b, 0);
            Cell* right = at(b + 1, 0);
            // A link to the right on the left tile means that side is taken; one on the right tile
            // would turn the pair into a longer chain.
            if ((left && left->CellJoints().HasConnection(Direction::Right)) ||
                (right && right->CellJoints().HasConnection(Direction::Right)))
                break;
            Link(left, right, Direction::Right);
            break;
        }
        default:
            engine::Log::Warning("Unrecognized joint length!");
            break;
    }
}

void Board::ControlRowTimer() {
    if (!timerGoing) return;
    const float before = timeUntilNewRow;
    // Going from 5.1 to 4.9 changes the ceiling from 6 to 5 and ticks; going from 4.9 to 4.8 does
    // not.
    timeUntilNewRow -= clock_.DeltaTime();
    // The last five seconds tick as each whole second is crossed (a time of at most 5 has a
    // ceiling of at most 5, so most frames need not round).
    if (timeUntilNewRow <= 5.0f && std::ceil(before) != std::ceil(timeUntilNewRow))
        OnRowTimerTick.Raise();
    if (timeUntilNewRow <= 0.0f) {
        // AddRow sets isDont, so finding it still set means nothing has cleared it since the last
        // row. The first such row shows the tip; while isDoubleDont stays set, it then takes two
        // more.
        if (!isDont) {
            isDoubleDont = false;
        } else {
            ++dontTimes;
            if (!isDoubleDont || dontTimes >= 2) Tiping();
        }
        AddRow();
    }
    // A row that came in has already refilled the timer, so the bar gets the full time in this
    // same step.
    if (timeUntilNewRow > 0.35f) PublishTimeBar();
}

void Board::Tiping() {
    tipsTextVisible = true;
    ++tipsShown;
    dontTimes = 0;
    isDoubleDont = true;
    OnTiping.Raise();
}

void Board::AddRow() {
    isDont = true;
    // This must run while the tile is still held, because it looks for a way down for the held
    // chain.
    AdjustBoardBeforeAddRow();
    DeselectDragged();
    if (TotalOccupiedInRow(gridHeight - 1) > 0) {
        CheckGameOver();
        return;
    }
    MoveBoardUp();
    CreateRandomRow(0);
    for (int x = 0; x < gridWidth; ++x)
        if (Cell* c = cells[0][x]) {
            c->position = CoordinatesToPosition({x, 0}) + engine::Vec2{0, -1};
            c->MarkGlide();
        }
    timeUntilNewRow = CurrentNewRowDelta();
    Trace({BoardTraceEvent::Kind::Row});
    // The cap is compared with the joints already on the board, not with those about to be made.
    if (GetCurrentJointCount() < maxJointCount && IsGeneratorJoint) GenerateJoints();
}

// A held chain lying wholly in the top row is moved to the nearest column offset where it can drop
// one row. Each sideways step must be free, so the search ends at the first blocked one. Equal
// distances go right: 2 on both sides moves right, while 1 left against 3 right moves left.
void Board::AdjustBoardBeforeAddRow() {
    const int top = gridHeight - 1;
    Cell* held = draggedCell;
    if (held && gridWidth >= 2) {
        bool allTop = true;
        for (Cell* m : held->GetAllInChain()) allTop = allTop && m->ArrayCoors.y == top;
        if (allTop) {
            int right = 0;
            for (int k = 1; k <= gridWidth - 1; ++k) {
                if (!CanCellBeMoved(held, kRight * k)) break;
                if (CanCellBeMoved(held, kRight * k + kDown)) {
                    right = k;
                    break;
                }
            }
            bool movedLeft = false;
            for (int i = 1; i <= gridWidth - 1; ++i) {
                if (!CanCellBeMoved(held, kLeft * i)) break;
                if (CanCellBeMoved(held, kLeft * i + kDown)) {
                    if (right == 0 || i < right) {
                        MoveCell(held, kLeft * i + kDown);
                        movedLeft = true;
                    }
                    break;
                }
            }
            if (!movedLeft && right > 0) MoveCell(held, kRight * right + kDown);
        }
    }
    for (int x = 0; x < gridWidth; ++x) {
        Cell* c = cells[top][x];
        if (c && CanCellBeMoved(c, kDown)) MoveCell(c, kDown);
    }
}

void Board::MoveBoardUp() {
    // Going from the top down, each tile enters a row that has just been emptied. The top row must
    // be empty beforehand, which AddRow checks, or its tiles would be overwritten.
    for (int y = gridHeight - 1; y >= 1; --y) {
        for (int x = 0; x < gridWidth; ++x) {
            Cell* c = cells[y - 1][x];
            if (!c) continue;
            cells[y][x] = c;
            cells[y - 1][x] = nullptr;
            GridChanged();
            c->ArrayCoors = {x, y};
            c->TargetPosition = CoordinatesToPosition({x, y});
            c->MarkGlide();
        }
    }
}

void Board::CreateRandomRow(int rowIndex) {
    for (int x = 0; x < gridWidth; ++x) CreateRandomTileAt({x, rowIndex});
}

}  // namespace tilerise
