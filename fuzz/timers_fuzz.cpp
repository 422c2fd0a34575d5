// Feeds arbitrary bytes to the time controller as its preference file: it loads, ticks, saves
// and reads its register date. Nothing may crash; every countdown comes back finite and not
// below 0, and the register date it keeps must read back.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "daily/TimeCtrl/FullDateText.h"
#include "daily/TimeCtrl/TimeController.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono;
    // The process id in the name keeps fuzzing processes that run side by side from overwriting
    // each other's files. The path is made once and reused for later inputs.
    static const std::filesystem::path folder = [] {
        engine::Log::SetEchoToStderr(false);
        auto dir = std::filesystem::temp_directory_path() /
                   ("tilerise-fuzz-timers-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    const auto file = folder / "preferences.json";
    // Wiped for each input, so preferences saved by the previous run cannot affect this one.
    // remove_all takes the folder itself away too, so it has to be made again.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::WriteFileAtomic(file, std::string(reinterpret_cast<const char*>(data), size));

    tilerise::TimerData entries;
    entries.intDailyRefreshes = {{"SignRefresh", 1}, {"BombRefresh", 3}};
    entries.floatDailyRefreshes = {{"Luck", 0.5f}};
    entries.countdowns = {{"DailyBombCD", 600.0f, false}, {"Welcome", 60.0f, true}};
    engine::PreferenceStore prefs(file);
    engine::ManualClock frames;
    engine::RoutineScheduler scheduler(frames);
    // A fixed start instead of the machine's time makes an input behave the same on any day.
    engine::ManualWallClock wall(local_days{year{2026} / December / 23} + 20h, 8h);
    tilerise::TimeController timers(entries, prefs, wall, scheduler);
    for (const char* key : {"DailyBombCD", "Welcome"}) {
        const float left = timers.GetCountdown(key)->Value();
        // NaN < 0 is false, so the comparison alone would let NaN through.
        if (!std::isfinite(left) || left < 0.0f) std::abort();
    }
    for (int i = 0; i < 3; ++i) {
        // Both clocks move by the same 0.6 seconds before the routines run, 1.8 seconds over the
        // three rounds.
        frames.Tick(0.6);
        wall.Advance(600ms);
        scheduler.Update();
    }
    timers.StartCountdown("DailyBombCD", true);
    // The result is dropped; what counts is the text stored under register_game_date, parsed next.
    timers.GetRegisterDate();
    if (!tilerise::FullDateText::Parse(prefs.GetString("register_game_date"))) std::abort();
    if (!prefs.Save()) std::abort();
    return 0;
}
