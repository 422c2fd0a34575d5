#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "daily/TimeCtrl/TimerData.h"
#include "engine/Event.h"
#include "engine/Observable.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"

namespace tilerise {

// Named, persisted values for the daily features: counters that go back to their start value
// when a new calendar day begins, and countdowns that run down in real time, also while the
// app is closed. Each value is observable; the daily features subscribe and follow it. A new
// day is noticed only at creation; once a second the running countdowns are taken down by the
// wall time that passed.
class TimeController {
  public:
    // Builds the values from the entries, loads them from the store (with `isAutoSaveLoad`)
    // and starts the one-second countdown routine on the scheduler.
    TimeController(const TimerData& data, engine::PreferenceStore& preferences,
                   const engine::WallClock& wallClock, engine::RoutineScheduler& scheduler);
    ~TimeController();
    TimeController(const TimeController&) = delete;
    TimeController& operator=(const TimeController&) = delete;

    // The value of a configured key; null, after an error line, for a key no entry has.
    engine::ObservableInt* GetIntDailyRefresh(const std::string& key);
    engine::ObservableFloat* GetFloatDailyRefresh(const std::string& key);
    // Seconds left.
    engine::ObservableFloat* GetCountdown(const std::string& key);

    // Sets the countdown to its full length, or with `isAdd` adds the full length to what is
    // left; saves everything with `isAutoSaveLoad`.
    void StartCountdown(const std::string& key, bool isAdd);

    // The full length of a countdown and the start-of-day values: the device's stored
    // override if there is one, else the entry's value.
    float GetCountdownDefaultValue(const std::string& key) const;
    void SetCountdownDefaultValue(const std::string& key, float value);
    int GetIntDailyRefreshDefaultValue(const std::string& key) const;
    void SetIntDailyRefreshDefaultValue(const std::string& key, int value);
    float GetFloatDailyRefreshDefaultValue(const std::string& key) const;
    void SetFloatDailyRefreshDefaultValue(const std::string& key, float value);

    // Load and save every value; the controller runs them itself with `isAutoSaveLoad`.
    void LoadTimerData();
    void SaveTimerData();

    // When the game was first asked for it (local time), kept in the store.
    std::chrono::local_seconds GetRegisterDate();
    // "1:02:05" with hours, "02:05" without; a countdown at or below 0 shows "00:00".
    static std::string GetCountdownStr(float cd);

    const TimerData& Data() const { return data_; }

  private:
    engine::Routine CalculateCountdown();

    TimerData data_;
    engine::PreferenceStore& preferences_;
    const engine::WallClock& wallClock_;
    // Node-based maps: the observables never move, so pointers handed out stay valid.
    std::map<std::string, engine::ObservableInt> TimerDailyRefreshIntDic;
    std::map<std::string, engine::ObservableFloat> TimerDailyRefreshFloatDic;
    std::map<std::string, engine::ObservableFloat> TimerCountdownDic;
    std::vector<engine::Subscription> saveOnChange_;
    // Last: its routine reads everything above.
    std::unique_ptr<engine::RoutineRunner> routines_;
};

}  // namespace tilerise
