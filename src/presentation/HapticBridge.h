#pragma once

#include <array>

#include "engine/Vec2.h"

namespace tilerise {

// One named moment per kind of event that gives haptic feedback.
enum class HapticMoment {
    CombinedInCoors,
    UpgradeAttempt,
    UpgradeActivated,
    ClockTick,
    GameTimerTick,
    ReceiveBoost,
    Reached16,
    CurrentHeighestChanged,
    CellSparkleEffect,
    ConfettiCannon,
    PopupAppear,
    AfterPauseCountdown,
    PressedPlay,
    SplashAnimation16Appears,
    CompletedLevel,
    ButtonClick,
    Count
};

// What turns a moment into device feedback; the platform layer implements it.
class HapticOutput {
  public:
    virtual ~HapticOutput() = default;
    virtual void Play(HapticMoment moment) = 0;
};

// The single entry point for haptic feedback. The moments are static so any code can raise
// one; without an instance, or with the haptic switch off, they do nothing. Headless it
// counts the moments it was given, which is what tests and the scenario runner read.
class HapticBridge {
  public:
    static HapticBridge* Instance;

    HapticBridge();
    ~HapticBridge();
    HapticBridge(const HapticBridge&) = delete;
    HapticBridge& operator=(const HapticBridge&) = delete;

    void SetOutput(HapticOutput* output) { output_ = output; }
    int Count(HapticMoment moment) const { return counts_[static_cast<int>(moment)]; }

    static void CombinedInCoors(engine::Vec2i position, int receivedValue);
    static void GameTimerTick();
    static void Reached16();
    static void CurrentHeighestChanged();
    static void CellSparkleEffect();

    // Raises any moment; the named operations above go through it.
    static void Trigger(HapticMoment moment);

  private:
    void Play(HapticMoment moment);

    HapticOutput* output_ = nullptr;
    std::array<int, static_cast<int>(HapticMoment::Count)> counts_{};
};

}  // namespace tilerise
