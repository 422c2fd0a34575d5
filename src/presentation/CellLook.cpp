/*
 * Value changes pass through Refresh, which sets the number, then has the theme controller pick
 * the look or takes a shared colour itself. CombineHovering chooses the angle to aim for and Step
 * turns the tile toward it each frame, so both depend on TargetRotation and lastShakeSet. Whatever
 * has to wait (a late refresh, the sparkles, a phony tile's end) runs as a coroutine on routines_.
 */
#include "presentation/CellLook.h"

#include <cmath>

#include "engine/Clock.h"
#include "presentation/HapticBridge.h"
#include "presentation/ResourceBucket.h"

namespace tilerise {

// The hint count starts at the tile's current one, so earlier hints cause no wobble. The number
// stays empty until ValueChanged brings a value.
CellLook::CellLook(engine::RoutineScheduler& scheduler, const Cell& followed,
                   const std::vector<ThemedCell::CellTheme>& themes)
    : cell(&followed), phony(false), hoverHintsSeen_(followed.hoverHints), routines_(scheduler) {
    if (!themes.empty()) {
        themeController = std::make_unique<ThemedCell>(*this, themes);
        themeController->OnEnable();
    }
}

CellLook::CellLook(engine::RoutineScheduler& scheduler, engine::Vec2 position, int value,
                   const std::vector<ThemedCell::CellTheme>& themes, float moveSpeed)
    : cell(nullptr), phony(true), position_(position), moveSpeed_(moveSpeed), routines_(scheduler) {
    if (!themes.empty()) {
        themeController = std::make_unique<ThemedCell>(*this, themes);
        themeController->OnEnable();
    }
    // Until another target is set, each step glides the tile toward the origin.
    TargetPosition = {0.0f, 0.0f};
    Refresh(value);
}

double CellLook::Now() const {
    return routines_.GetClock().Time();
}

float CellLook::DeltaTime() const {
    return routines_.GetClock().DeltaTime();
}

void CellLook::ValueChanged(int value, float delay) {
    // Without a delay the refresh needs no routine; it would finish at once anyway.
    if (delay > 0.0f)
        routines_.Start(RefreshAfter(delay));
    else
        Refresh(value);
}

engine::Routine CellLook::RefreshAfter(float delay) {
    co_await engine::Wait(delay);
    // The value by then: a tile merged twice meanwhile shows its newest number.
    Refresh(cell ? cell->Value : spriteValue);
}

void CellLook::Refresh(int value) {
    numberText = value == 0 ? std::string() : std::to_string(value);
    // Set before UpdateAppearance, because TileValue reports this value for the themed look.
    spriteValue = value;
    if (themeController) {
        themeController->UpdateAppearance();
    } else {
        const engine::Color fill = ResourceBucket::GetTileColor(value);
        // Dark numbers on light tiles, white ones on dark tiles.
        const float light = 0.2126f * fill.r + 0.7152f * fill.g + 0.0722f * fill.b;
        // Green weighs most: pure green scores 0.7152 and gets dark digits, pure red 0.2126 and
        // gets white ones.
        sprite = {fill,
                  light > 0.62f ? engine::Color::FromRgb8(74, 60, 52) : engine::Color::White()};
    }
}

void CellLook::CombineHovering() {
    const double now = Now();
    // With the default settings an upright tile swings to +15 first, then to -15; calls within 0.1
    // s of the last flip change nothing.
    if (now - lastShakeSet > shakeUpdateDelta) {
        TargetRotation = TargetRotation > 0.0f ? -shakeRotateAngle : shakeRotateAngle;
        lastShakeSet = now;
    }
}

void CellLook::PlayCircularSparkleEffect(float duration) {
    routines_.Start(SparkleRoutine(duration));
}

engine::Routine CellLook::SparkleRoutine(float duration) {
    // For a duration of 1 s the bursts come at 0, 0.25, 0.5 and 0.75 s; for 0 all four come at
    // once.
    const float delay = duration * 0.25f;
    // The tile has four sparkle systems, played in turn.
    for (int i = 0; i < 4; ++i) {
        ++sparkleBursts;
        HapticBridge::CellSparkleEffect();
        if (delay > 0.0f) co_await engine::Wait(delay);
    }
}

float CellLook::TimeToMoveTo(engine::Vec2 target) const {
    return engine::Vec2::Distance(Position(), target) / moveSpeed_;
}

void CellLook::SetShaking(bool shaking) {
    // The first wobble comes at once.
    if (shaking) CombineHovering();
    shaking_ = shaking;
}

void CellLook::DestroyAfter(float delay) {
    dying = true;
    routines_.Start(DestroyRoutine(delay), "DestroyAfter");
}

engine::Routine CellLook::DestroyRoutine(float delay) {
    if (delay > 0.0f) co_await engine::Wait(delay);
    if (burstSink) burstSink->push_back({Position(), sprite.fill, Now()});
    shaking_ = false;
    destroyed = true;
}

// Ends the look without a burst: stopping the routines also cancels a pending DestroyRoutine.
void CellLook::DestroyNow() {
    routines_.StopAll();
    destroyed = true;
}

bool CellLook::AtRest() const {
    if (phony || shaking_ || TargetRotation != 0.0f) return false;
    if (cell && (cell->hoverHints != hoverHintsSeen_ || cell->IsShaking())) return false;
    // Upright within a degree, as most tiles are: the turn left is the rotation itself.
    if (rotation >= -1.0f && rotation <= 1.0f) return true;
    float diff = std::fmod(TargetRotation - rotation, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    return std::fabs(diff) <= 1.0f;
}

void CellLook::Step() {
    const float dt = DeltaTime();
    if (cell && cell->hoverHints != hoverHintsSeen_) {
        hoverHintsSeen_ = cell->hoverHints;
        CombineHovering();
    }
    if (phony && !(position_ == TargetPosition))
        position_ = engine::Vec2::MoveTowards(position_, TargetPosition, moveSpeed_ * dt);
    // A wobble not renewed for 0.15 s (by default) turns back upright.
    if (Now() - lastShakeSet > 1.5 * shakeUpdateDelta) TargetRotation = 0.0f;
    // The corrections pick the shorter way round: a difference of 350 becomes -10.
    float diff = std::fmod(TargetRotation - rotation, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    if (std::fabs(diff) > 1.0f) {
        // Fast enough to cross the 30 degrees between both extremes in one 0.1 s interval, 5
        // degrees in a frame of 1/60 s. The last step takes only what remains, so the turn does
        // not overshoot.
        const float step = shakeRotateAngle * 2.0f * dt / shakeUpdateDelta;
        rotation += std::fabs(diff) <= step ? diff : (diff > 0 ? step : -step);
    }
    if (shaking_ || (cell && cell->IsShaking())) CombineHovering();
}

}  // namespace tilerise
