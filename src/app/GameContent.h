#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "daily/AchievementData.h"
#include "daily/DailyMissionData.h"
#include "presentation/Local.h"

namespace tilerise {

// The content files a headless game parses as it is built (the translations, the missions and
// the achievements), read once: a tool that builds game after game in one process hands
// the same content to each, and each comes out as a game that read the files itself.
struct GameContent {
    // Reads them from `folder` now, the translations for the device's language.
    static std::shared_ptr<const GameContent> Load(const std::filesystem::path& folder);

    std::filesystem::path folder;
    // Null when the file cannot be read (the game then reads it, and says so, itself).
    std::shared_ptr<const Local::Reading> translations;
    // Each with what its reading named as wrong.
    std::optional<DailyMissionData> missions;
    std::string missionsError;
    std::optional<AchievementData> achievements;
    std::string achievementsError;
};

}  // namespace tilerise
