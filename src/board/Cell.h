#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/Direction.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "presentation/ThemedCell.h"
#include "presentation/TileSprite.h"

namespace tilerise {

class Cell;

// Which draw layer a tile's sprite group and label sit in.
enum class CellLayer { Cell, FrontCell };

// One tile: its value, grid position and joints, plus the state of its picture (where it is,
// where it heads, how it is turned) that the window draws and the rules read back.
class Cell : public CellSpriteTarget {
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
        int ConnectionCount() const;
        bool Empty() const { return ConnectionCount() == 0; }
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

    // The merge hook the tutorial watches; the board points it at its own bookkeeping.
    struct TutorialHook {
        bool* firstTutorialing = nullptr;
        int* firsttutorialId = nullptr;
    };

    Cell(engine::RoutineScheduler& scheduler, float moveSpeed);
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    int Value = 0;
    engine::Vec2i ArrayCoors;
    engine::Vec2 TargetPosition;
    bool IsDragged = false;
    float TargetRotation = 0.0f;
    float moveSpeed;
    float shakeUpdateDelta = 0.1f;
    float shakeRotateAngle = 15.0f;
    double lastShakeSet = -1e9;

    // The picture.
    engine::Vec2 position;
    float rotation = 0.0f;  // degrees, in (-180, 180]
    float scale = 1.0f;
    std::string numberText;
    int spriteValue = 0;  // the tile value whose sprite is shown
    TileSprite sprite;    // the look of that value, in the current theme when themed
    // The tile's theme hook; without one the tile takes the shared tile colours.
    std::unique_ptr<ThemedCell> themeController;
    // The value whose look is shown, so a theme change mid-merge keeps number and colour
    // together.
    int TileValue() const override { return spriteValue; }
    void SetSprite(const TileSprite& look) override { sprite = look; }
    CellLayer layer = CellLayer::Cell;
    bool touchable = true;
    bool phony = false;
    int sparkleBursts = 0;
    TutorialHook tutorial;

    void SetValue(int newValue, float visualDelay);
    void CreatedNew(int value, engine::Vec2i arrayCoors);
    void CellCombined(int newValue, float visualDelay);
    void SetDragged(bool isDragged);
    float TimeToMoveTo(engine::Vec2 target) const;
    float TimeToMoveOneTile() const { return 1.0f / moveSpeed; }
    float MoveSpeed() const { return moveSpeed; }
    bool IsMoving() const { return !(position == TargetPosition); }
    bool IsWithinHomeRange() const;
    Joints& CellJoints() { return joints_; }
    const Joints& CellJoints() const { return joints_; }
    // Breadth-first from this tile; each tile appears once even if joints close a loop.
    std::vector<Cell*> GetAllInChain();
    // Fills `out` without allocating when the buffer is large enough; the board's hot paths.
    void GetAllInChain(std::vector<Cell*>& out);

    void OnPointerDown();
    void SetShaking(bool shaking);
    bool IsShaking() const;
    void CombineHovering();
    void PlayCircularSparkleEffect(float duration);
    void CreatedPhonyCell(int value);

    // The destruction routine: after the delay the tile bursts in its colour and is gone.
    void DestroyAfter(float visualDelay);
    // Stops every routine of the tile and marks it gone (an immediate destroy).
    void DestroyNow();
    // Removed from the grid and waiting for its burst.
    bool dying = false;
    // The object no longer exists; the board drops it at the end of the frame.
    bool destroyed = false;
    // Set when the tile bursts: where and in which colour, for the particle picture.
    struct Burst {
        engine::Vec2 position;
        engine::Color color;
        double time = 0.0;
    };
    std::vector<Burst>* burstSink = nullptr;

    // Per-frame picture update: glide home, let the shake decay, turn toward the target angle.
    void Update();

  private:
    void RefreshAppearance(float delay);
    engine::Routine AppearanceRefresh(float delay);
    engine::Routine ShakingRoutine();
    engine::Routine SparkleRoutine(float duration);
    engine::Routine DestroyRoutine(float delay);
    void BurstNow();
    double Now() const;

    Joints joints_;
    engine::RoutineRunner routines_;
};

}  // namespace tilerise
