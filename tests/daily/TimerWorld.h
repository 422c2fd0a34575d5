#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "common/TempFolder.h"
#include "daily/TimeCtrl/TimeController.h"
#include "daily/TimeCtrl/TimerData.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"

namespace tilerise {

inline engine::WallClock::LocalTime At(int y, unsigned m, unsigned d, int h, int mi = 0,
                                       int s = 0) {
    using namespace std::chrono;
    return local_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// A time controller over a preference file in a folder of its own, a manual wall clock and a
// frame clock: launches, quits, relaunches at another wall time, and runs frames in which the
// wall clock moves with the frame clock, as on a device.
class TimerWorld : public ::testing::Test {
  protected:
    void Launch() {
        prefs = std::make_unique<engine::PreferenceStore>(folder / "preferences.json");
        timers = std::make_unique<TimeController>(data, *prefs, wall, scheduler);
    }
    // The store reaches its file at the end of every frame that changed it; quitting adds
    // nothing of the controller's own.
    void Quit() {
        timers.reset();
        prefs->SaveIfChanged();
        prefs.reset();
    }
    void RelaunchAt(engine::WallClock::LocalTime local) {
        Quit();
        wall.SetLocal(local);
        Launch();
    }
    void Run(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0.0; t + 1e-9 < seconds; t += dt) {
            frames.Tick(dt);
            wall.Advance(
                std::chrono::round<engine::WallClock::Duration>(std::chrono::duration<double>(dt)));
            scheduler.Update();
            scheduler.UpdateEndOfFrame();
            prefs->SaveIfChanged();
        }
    }
    // The preference file as it stands on the disk.
    nlohmann::json File() {
        prefs->SaveIfChanged();
        const auto text = engine::ReadFile(folder / "preferences.json");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    float Countdown(const std::string& key) { return timers->GetCountdown(key)->Value(); }
    int Int(const std::string& key) { return timers->GetIntDailyRefresh(key)->Value(); }

    TempFolder folder;
    engine::ManualClock frames;
    engine::RoutineScheduler scheduler{frames};
    engine::ManualWallClock wall{At(2026, 12, 23, 20), std::chrono::hours(8)};
    TimerData data;
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::unique_ptr<TimeController> timers;
};

}  // namespace tilerise
