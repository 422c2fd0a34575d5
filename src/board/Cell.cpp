/*
 * Keeps one tile's value, joints, picture position and end of life, and tells the rest of the game
 * about changes through static events that carry the tile. Changes to the value, place or joints
 * also count up the board's change mark, and destruction sets a flag, so the board can tell when
 * it has to look again. Joints are plain pointers held on each side separately, so code that links
 * or unlinks two tiles has to update both.
 */
#include "board/Cell.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace tilerise {

engine::Event<Cell*> Cell::OnCellValueChanged;
engine::Event<Cell*> Cell::OnCellReachedMaxed;
engine::Event<Cell*> Cell::OnCellCombined;
engine::Event<Cell*> Cell::OnCellPointerDown;
engine::Event<Cell*> Cell::OnCellBurst;
engine::Event<Cell*> Cell::OnCellGone;

Cell::Cell(engine::RoutineScheduler& scheduler, float moveSpeed_)
    : moveSpeed(moveSpeed_), joints_(*this), routines_(scheduler) {}

Cell::~Cell() {
    // Routines stop first, so none is left to resume on a tile that is going; listeners then get
    // their chance to drop the pointer.
    routines_.StopAll();
    OnCellGone.Raise(this);
}

// A value of zero or less is logged and changes nothing.
void Cell::SetValue(int newValue, float visualDelay) {
    if (newValue <= 0) {
        engine::Log::Error("Invalid value");
        return;
    }
    if (newValue > MaxTileValue - 1) {
        if (maxedMark) *maxedMark = true;
        // Listeners here still read the old Value, as the new one is stored below; those of
        // OnCellValueChanged read the new one.
        OnCellReachedMaxed.Raise(this);
    }
    Value = newValue;
    MarkChanged();
    valueShowDelay = visualDelay;
    OnCellValueChanged.Raise(this);
}

void Cell::CreatedNew(int value, engine::Vec2i arrayCoors) {
    // Also cancels a burst still waiting from DestroyAfter.
    routines_.StopAll();
    shaking_ = false;
    SetValue(value, 0.0f);
    // The position has to be set before this call, because the tile takes it as its home.
    TargetPosition = position;
    ArrayCoors = arrayCoors;
    MarkChanged();
    IsDragged = false;
    joints_.RemoveAllJoints();
}

// Joints are cleared on both sides and the tile is let go before OnCellCombined is raised, so its
// listeners see a single free tile with the new value. The tutorial counter moves only from 1 or
// below, so merges never take it past 2.
void Cell::CellCombined(int newValue, float visualDelay) {
    if (tutorial.firstTutorialing && tutorial.firsttutorialId && *tutorial.firstTutorialing &&
        *tutorial.firsttutorialId <= 1)
        ++*tutorial.firsttutorialId;
    SetValue(newValue, visualDelay);
    joints_.RemoveAllJointsCascade();
    SetDragged(false);
    OnCellCombined.Raise(this);
}

float Cell::TimeToMoveTo(engine::Vec2 target) const {
    // At a speed of 10, a distance of 3 takes 0.3 seconds.
    return engine::Vec2::Distance(position, target) / moveSpeed;
}

bool Cell::AwayWithinHomeRange() const {
    return engine::Vec2::Distance(position, TargetPosition) <= 0.5f;
}

std::vector<Cell*> Cell::GetAllInChain() {
    std::vector<Cell*> chain;
    GetAllInChain(chain);
    return chain;
}

void Cell::GetAllInChain(std::vector<Cell*>& out) {
    out.clear();
    out.push_back(this);
    if (joints_.Empty()) return;
    // `out` doubles as the queue: everything before `next` has been expanded.
    for (std::size_t next = 0; next < out.size(); ++next) {
        const Joints& j = out[next]->joints_;
        for (Cell* linked :
             {j.leftConnection, j.rightConnection, j.upConnection, j.downConnection}) {
            if (!linked) continue;
            bool seen = false;
            // A plain search of the list keeps the caller's buffer the only storage; it also ends
            // the walk when joints close a loop.
            for (Cell* c : out) seen = seen || c == linked;
            if (!seen) out.push_back(linked);
        }
    }
}

void Cell::OnPointerDown() {
    OnCellPointerDown.Raise(this);
}

void Cell::SetShaking(bool shaking) {
    // The first wobble comes at once, as when a hover hint starts it.
    if (shaking) ++hoverHints;
    shaking_ = shaking;
}

void Cell::DestroyAfter(float visualDelay) {
    // Set at once, so the tile counts as going during the whole delay and not only from the burst
    // on.
    dying = true;
    routines_.Start(DestroyRoutine(visualDelay), "DestroyAfter");
}

engine::Routine Cell::DestroyRoutine(float delay) {
    if (delay > 0.0f) co_await engine::Wait(delay);
    // Raised before the tile is marked destroyed, while its position is still there for the burst.
    OnCellBurst.Raise(this);
    shaking_ = false;
    MarkDestroyed();
}

// Unlike DestroyAfter, this raises no OnCellBurst, and a burst still waiting is cancelled.
void Cell::DestroyNow() {
    routines_.StopAll();
    shaking_ = false;
    MarkDestroyed();
}

void Cell::MarkDestroyed() {
    destroyed = true;
    if (destroyedMark) *destroyedMark = true;
}

void Cell::Glide() {
    const float dt = routines_.GetClock().DeltaTime();
    position = engine::Vec2::MoveTowards(position, TargetPosition, moveSpeed * dt);
}

// --- Joints ---------------------------------------------------------------------------

Cell*& Cell::Joints::Slot(Direction direction) {
    // Directions that are no side would end up in the lower slot, so callers check IsSide first or
    // pass only sides.
    switch (direction) {
        case Direction::Left:
            return leftConnection;
        case Direction::Right:
            return rightConnection;
        case Direction::Up:
            return upConnection;
        default:
            return downConnection;
    }
}

static bool IsSide(Direction d) {
    return d == Direction::Left || d == Direction::Right || d == Direction::Up ||
           d == Direction::Down;
}

// Sets this tile's side only; the caller adds the reverse link on the other tile. A slot already
// in use keeps its tile, and the change mark goes up even when nothing was linked.
void Cell::Joints::AddConnection(Cell* cell, Direction direction) {
    if (!cell) {
        engine::Log::Error("Cell is null!");
    } else if (IsSide(direction)) {
        Cell*& slot = Slot(direction);
        if (slot)
            engine::Log::Error("There is already such connection!");
        else
            slot = cell;
    }
    owner_.MarkChanged();
    UpdateVisuals();
}

void Cell::Joints::RemoveConnection(Direction direction) {
    if (IsSide(direction)) Slot(direction) = nullptr;
    owner_.MarkChanged();
    UpdateVisuals();
}

// Neighbours keep their links to this tile; RemoveAllJointsCascade clears those as well.
void Cell::Joints::RemoveAllJoints() {
    leftConnection = rightConnection = upConnection = downConnection = nullptr;
    owner_.MarkChanged();
    UpdateVisuals();
}

void Cell::Joints::RemoveAllJointsCascade() {
    for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
        Cell* linked = Slot(d);
        if (!linked) continue;
        Cell*& back = linked->joints_.Slot(ReverseDirection(d));
        // Only the neighbour's link back to us; a stale link elsewhere is not ours to clear.
        if (back == &owner_) back = nullptr;
        linked->MarkChanged();
        linked->joints_.UpdateVisuals();
    }
    // The own slots go last, since the loop above reads the neighbours from them.
    RemoveAllJoints();
}

bool Cell::Joints::HasConnection(Direction direction) const {
    return ConnectionAtDirection(direction) != nullptr;
}

Cell* Cell::Joints::ConnectionAtDirection(Direction direction) const {
    // Forward, Reverse and Toggle name no neighbour.
    return IsSide(direction) ? const_cast<Joints*>(this)->Slot(direction) : nullptr;
}

std::vector<Cell*> Cell::Joints::ConnectedCells() const {
    std::vector<Cell*> out;
    for (Cell* c : {leftConnection, rightConnection, upConnection, downConnection})
        if (c) out.push_back(c);
    return out;
}

std::vector<Direction> Cell::Joints::GetJointDirections() const {
    std::vector<Direction> out;
    if (leftConnection) out.push_back(Direction::Left);
    if (rightConnection) out.push_back(Direction::Right);
    if (upConnection) out.push_back(Direction::Up);
    if (downConnection) out.push_back(Direction::Down);
    return out;
}

Direction Cell::Joints::ReverseDirection(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return Direction::Right;
        case Direction::Up:
            return Direction::Down;
        case Direction::Down:
            return Direction::Up;
        // Right lands here, and so do the directions that are no side.
        default:
            return Direction::Left;
    }
}

// The slots are public, so code that writes one directly has to call this for the pictures to
// match.
void Cell::Joints::UpdateVisuals() {
    leftJointVisual = leftConnection != nullptr;
    rightJointVisual = rightConnection != nullptr;
    upJointVisual = upConnection != nullptr;
    downJointVisual = downConnection != nullptr;
}

}  // namespace tilerise
