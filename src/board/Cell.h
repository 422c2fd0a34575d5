#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/Direction.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"

namespace tilerise {

// One tile as the rules see it: its value, grid place, joints, and where its picture is on
// its way home (the rules read that back: a tile falls or merges only once it is near home).
// How it looks (number, colour, shake, sparkle, burst) lives in the tile looks above, which
// follow it through the events below and the hints it keeps.
class Cell : public std::enable_shared_from_this<Cell> {
  public:
    static constexpr int MaxTileValue = 16;
    static constexpr float EdgeLength = 1.0f;

    // Links to the neighbours on the four sides; a joint is stored on both tiles.
    class Joints {
      public:
        explicit Joints(Cell& owner) : owner_(owner) {}

        Cell* leftConnection = nullptr;
        Cell* rightConnection = nullptr;
        Cell* upConnection = nullptr;
        Cell* downConnection = nullptr;
        // Each side's joint picture is shown exactly when that side is linked.
        bool leftJointVisual = false;
        bool rightJointVisual = false;
        bool upJointVisual = false;
        bool downJointVisual = false;

        void AddConnection(Cell* cell, Direction direction);
        void RemoveConnection(Direction direction);
        void RemoveAllJoints();
        void RemoveAllJointsCascade();
        bool HasConnection(Direction direction) const;
        Cell* ConnectionAtDirection(Direction direction) const;
        // Left, right, up, down.
        std::vector<Cell*> ConnectedCells() const;
        std::vector<Direction> GetJointDirections() const;
        int ConnectionCount() const {
            return (leftConnection != nullptr) + (rightConnection != nullptr) +
                   (upConnection != nullptr) + (downConnection != nullptr);
        }
        bool Empty() const {
            return !leftConnection && !rightConnection && !upConnection && !downConnection;
        }
        static Direction ReverseDirection(Direction direction);
        void UpdateVisuals();

      private:
        Cell*& Slot(Direction direction);
        Cell& owner_;
    };

    static engine::Event<Cell*> OnCellValueChanged;
    static engine::Event<Cell*> OnCellReachedMaxed;
    static engine::Event<Cell*> OnCellCombined;
    static engine::Event<Cell*> OnCellPointerDown;
    // The delayed destruction has come: the tile bursts where it is now.
    static engine::Event<Cell*> OnCellBurst;
    // The tile object is going away; nothing may keep pointing at it.
    static engine::Event<Cell*> OnCellGone;

    // The merge hook the tutorial watches; the board points it at its own bookkeeping.
    struct TutorialHook {
        bool* firstTutorialing = nullptr;
        int* firsttutorialId = nullptr;
    };

    Cell(engine::RoutineScheduler& scheduler, float moveSpeed);
    ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    int Value = 0;
    engine::Vec2i ArrayCoors;
    engine::Vec2 TargetPosition;
    bool IsDragged = false;
    float moveSpeed;
    // Where the picture is now; it glides toward TargetPosition unless held.
    engine::Vec2 position;
    TutorialHook tutorial;
    // The board's last look for falling tiles that asked this tile's chain, and its answer.
    std::uint64_t fallLook = 0;
    bool fallAnswer = false;

    // --- hints for the look ----------------------------------------------------------
    // How long after the last value change its picture changes (a merged tile keeps its
    // old number until it has slid onto the tile it merged with).
    float valueShowDelay = 0.0f;
    // Counts the moments something asked the tile to hint at a merge; the look wobbles it.
    int hoverHints = 0;

    void SetValue(int newValue, float visualDelay);
    void CreatedNew(int value, engine::Vec2i arrayCoors);
    void CellCombined(int newValue, float visualDelay);
    // The board marks every tile of the grid held or not after each change of the held chain.
    void SetDragged(bool isDragged) {
        // Let go, it glides home from wherever the finger left it.
        if (IsDragged && !isDragged) MarkGlide();
        IsDragged = isDragged;
    }
    float TimeToMoveTo(engine::Vec2 target) const;
    float TimeToMoveOneTile() const { return 1.0f / moveSpeed; }
    float MoveSpeed() const { return moveSpeed; }
    bool IsMoving() const { return !(position == TargetPosition); }
    bool IsWithinHomeRange() const {
        // Most tiles sit exactly on their place.
        return position == TargetPosition || AwayWithinHomeRange();
    }
    Joints& CellJoints() { return joints_; }
    const Joints& CellJoints() const { return joints_; }
    // Breadth-first from this tile; each tile appears once even if joints close a loop.
    std::vector<Cell*> GetAllInChain();
    // Fills `out` without allocating when the buffer is large enough; the board's hot paths.
    void GetAllInChain(std::vector<Cell*>& out);

    void OnPointerDown();
    // The swap card's chosen tile shakes until the swap is done or given up.
    void SetShaking(bool shaking);
    bool IsShaking() const { return shaking_; }
    // A held tile near an equal neighbour makes that neighbour hint at the merge.
    void CombineHovering() { ++hoverHints; }

    // The destruction routine: after the delay the tile bursts and is gone.
    void DestroyAfter(float visualDelay);
    // Stops every routine of the tile and marks it gone (an immediate destroy).
    void DestroyNow();
    // Removed from the grid and waiting for its burst.
    bool dying = false;
    // The object no longer exists; the board drops it at the end of the frame.
    bool destroyed = false;
    // Set with `destroyed`, so that the board looks for tiles to drop only after one went.
    bool* destroyedMark = nullptr;
    // Set when the value reaches the top, so that the board looks for such tiles only then.
    bool* maxedMark = nullptr;
    // Counted up whenever the value, the grid place or a joint changes, so that the board can
    // tell that a grid it found settled is still the same.
    std::uint64_t* changeMark = nullptr;
    void MarkChanged() {
        if (changeMark) ++*changeMark;
    }
    // Set when the picture may have to glide: the tile was let go, or the board sent its
    // picture or its place elsewhere; the board's step walks its tiles only after that.
    bool* glideMark = nullptr;
    void MarkGlide() {
        if (glideMark) *glideMark = true;
    }

    // Per-frame step: the picture glides home unless held. True while it is still on its way.
    bool Update() {
        if (IsDragged || position == TargetPosition) return false;
        Glide();
        return !(position == TargetPosition);
    }

  private:
    bool AwayWithinHomeRange() const;
    void MarkDestroyed();
    void Glide();
    engine::Routine DestroyRoutine(float delay);

    bool shaking_ = false;
    Joints joints_;
    engine::RoutineRunner routines_;
};

}  // namespace tilerise
