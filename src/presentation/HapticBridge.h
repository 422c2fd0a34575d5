#pragma once

#include <array>
#include <vector>

#include "engine/Vec2.h"

namespace engine {
class Clock;
}

namespace tilerise {

class ConfettiCannon;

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
    // The second merge in one column within `validStreakDelay`: a stronger pulse.
    CombinedStreak,
    Count
};

// The moment's name as the code spells it ("ButtonClick").
const char* HapticMomentName(HapticMoment moment);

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

    static constexpr int streakToVibrate = 1;
    static constexpr float validStreakDelay = 0.17f;

    // A recent merge in one column, kept while a second one there could complete a streak.
    struct Combination {
        int Column = 0;
        double CombinationTime = 0.0;
        int Streak = 0;
    };
    // The haptic streak's own bookkeeping (the score's streak is the board's, with another
    // rule); it lives as long as the bridge.
    std::vector<Combination> combinations;

    // Without a clock every merge happens at time 0, so streaks never expire.
    HapticBridge();
    explicit HapticBridge(const engine::Clock& clock);
    ~HapticBridge();
    HapticBridge(const HapticBridge&) = delete;
    HapticBridge& operator=(const HapticBridge&) = delete;

    void SetOutput(HapticOutput* output) { output_ = output; }
    void SetClock(const engine::Clock* clock) { clock_ = clock; }
    int Count(HapticMoment moment) const { return counts_[static_cast<int>(moment)]; }

    static void CombinedInCoors(engine::Vec2i position, int receivedValue);
    static void UpgradeAttempt();
    static void UpgradeActivated();
    static void ClockTick();
    static void GameTimerTick();
    static void ReceiveBoost();
    static void Reached16();
    static void CurrentHeighestChanged();
    static void CellSparkleEffect();
    static void ConfettiCannon(const tilerise::ConfettiCannon* cannon);
    static void PopupAppear();
    static void AfterPauseCountdown();
    static void PressedPlay();
    static void SplashAnimation16Appears();
    static void CompletedLevel();
    static void ButtonClick();

    // Raises any moment; the named operations above go through it.
    static void Trigger(HapticMoment moment);

  private:
    static bool Enabled();
    void Play(HapticMoment moment);
    double Now() const;

    HapticOutput* output_ = nullptr;
    const engine::Clock* clock_ = nullptr;
    std::array<int, static_cast<int>(HapticMoment::Count)> counts_{};
};

}  // namespace tilerise
