// Feeds arbitrary bytes to the missions and the achievements as their preference file: today's
// list, "last_date" and every achievement entry load (or are drawn afresh), take reports and
// claims, and are written back. Nothing may crash; the list always has six missions and each
// achievement stays on a tier of its ladder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "daily/AchievementRegion.h"
#include "daily/DailyMissionRegion.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Log::SetEchoToStderr(false);
        auto dir = std::filesystem::temp_directory_path() /
                   ("tilerise-fuzz-missions-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    static const std::string content = TILERISE_DATA_DIR;
    static const auto pools = [] {
        std::string error;
        auto loaded = tilerise::DailyMissionData::Load(content + "/missions.json", error);
        if (!loaded) std::abort();
        return *loaded;
    }();
    static const auto ladders = [] {
        std::string error;
        auto loaded = tilerise::AchievementData::Load(content + "/achievements.json", error);
        if (!loaded) std::abort();
        return *loaded;
    }();
    const auto file = folder / "preferences.json";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::WriteFileAtomic(file, std::string(reinterpret_cast<const char*>(data), size));

    engine::PreferenceStore prefs(file);
    engine::ManualWallClock wall;
    engine::Random random(size);
    tilerise::DailyMissionRegion missions(pools, prefs, wall, random);
    missions.Init(size % 2 == 0);
    if (missions.today.Infors.size() != 6) std::abort();
    for (int slot = 0; slot < 6; ++slot) missions.UpdateMission(slot, 1000000);
    missions.Claimed(3);

    engine::ManualClock clock;
    tilerise::AchievementRegion achievements(ladders, prefs, clock);
    achievements.Init();
    for (const auto& a : achievements.achievementInfors) {
        achievements.SetAchievement(a.key, 7);
        achievements.CompleteAchievement(a.key);
    }
    for (const auto& a : achievements.achievementInfors)
        if (a.id < 0 || a.id >= static_cast<int>(a.groups.size())) std::abort();
    prefs.Save();
    return 0;
}
