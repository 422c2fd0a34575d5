#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "engine/Color.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "presentation/ThemedCell.h"
#include "presentation/TileSprite.h"

namespace tilerise {

// Which draw layer a tile's picture and label sit in.
enum class CellLayer { Cell, FrontCell };

// Where and in which colour a tile burst, for the particle picture.
struct TileBurst {
    engine::Vec2 position;
    engine::Color color;
    double time = 0.0;
};

// How one tile looks: its number and colour (in the current theme when themed), the wobble
// that hints at a merge or marks the swap card's choice, and the sparkle steps. It follows a
// board tile, or, as a phony tile of a celebration, is a picture of its own that glides,
// grows and bursts without any tile behind it.
class CellLook : public CellSpriteTarget {
  public:
    // Follows `cell`; with `themes` the picture takes the current theme's tile looks.
    CellLook(engine::RoutineScheduler& scheduler, const Cell& cell,
             const std::vector<ThemedCell::CellTheme>& themes);
    // A phony tile of `value` at `position`, in front of everything and untouchable.
    CellLook(engine::RoutineScheduler& scheduler, engine::Vec2 position, int value,
             const std::vector<ThemedCell::CellTheme>& themes, float moveSpeed);
    CellLook(const CellLook&) = delete;
    CellLook& operator=(const CellLook&) = delete;

    // The board tile shown, or none for a phony tile.
    const Cell* const cell;
    const bool phony;
    // A frame's step would change nothing: no hint to answer, no wobble, no shake.
    bool AtRest() const;

    float shakeUpdateDelta = 0.1f;
    float shakeRotateAngle = 15.0f;
    double lastShakeSet = -1e9;
    float TargetRotation = 0.0f;
    float rotation = 0.0f;  // degrees, in (-180, 180]
    float scale = 1.0f;
    std::string numberText;
    int spriteValue = 0;  // the tile value whose sprite is shown
    TileSprite sprite;    // the look of that value, in the current theme when themed
    std::unique_ptr<ThemedCell> themeController;
    int sparkleBursts = 0;

    // The value whose look is shown, so a theme change mid-merge keeps number and colour
    // together.
    int TileValue() const override { return spriteValue; }
    void SetSprite(const TileSprite& look) override { sprite = look; }

    engine::Vec2 Position() const { return cell ? cell->position : position_; }
    CellLayer Layer() const {
        return phony || (cell && cell->IsDragged) ? CellLayer::FrontCell : CellLayer::Cell;
    }

    // The board tile's value changed: its picture follows after `delay`.
    void ValueChanged(int value, float delay);
    // Flips the wobble's direction, at most every shakeUpdateDelta.
    void CombineHovering();
    void PlayCircularSparkleEffect(float duration);

    // --- phony tiles -------------------------------------------------------------------
    engine::Vec2 TargetPosition;
    void SetShaking(bool shaking);
    float TimeToMoveTo(engine::Vec2 target) const;
    // After the delay the phony tile bursts and is gone.
    void DestroyAfter(float delay);
    void DestroyNow();
    // On its way to its burst.
    bool dying = false;
    bool destroyed = false;
    // Where the burst of a phony tile goes.
    std::vector<TileBurst>* burstSink = nullptr;

    // Per-frame step, in the order the tile's picture ran it: a merge hint, the turn toward
    // the wobble's angle, the shake's next wobble; a phony tile also glides.
    void Update() {
        // A board tile at rest, upright and asked for nothing: the step would change nothing.
        // Most tiles are so most of the time. The upright target is +0 exactly, all its bits
        // clear; within a degree of it a tile needs no turn.
        if (cell && !phony && !shaking_ && !cell->IsShaking() &&
            cell->hoverHints == hoverHintsSeen_ &&
            std::bit_cast<std::uint32_t>(TargetRotation) == 0 && std::fabs(rotation) <= 1.0f)
            return;
        Step();
    }

  private:
    void Step();
    void Refresh(int value);
    engine::Routine RefreshAfter(float delay);
    engine::Routine SparkleRoutine(float duration);
    engine::Routine DestroyRoutine(float delay);
    double Now() const;
    float DeltaTime() const;

    engine::Vec2 position_;
    float moveSpeed_ = 10.0f;
    int hoverHintsSeen_ = 0;
    bool shaking_ = false;
    engine::RoutineRunner routines_;
};

}  // namespace tilerise
