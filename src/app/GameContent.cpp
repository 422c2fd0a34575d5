/*
 * Gathers the translations, missions and achievements of one folder into a single shared object
 * that callers can only read.
 */
#include "app/GameContent.h"

namespace tilerise {

std::shared_ptr<const GameContent> GameContent::Load(const std::filesystem::path& folder) {
    auto content = std::make_shared<GameContent>();
    content->folder = folder;
    if (auto reading = Local::ReadFile((folder / "translations.json").string(),
                                       Local::GetSystemLanguage(), TILERISE_LANGUAGE_DIR))
        content->translations = std::make_shared<const Local::Reading>(std::move(*reading));
    // A failed read does not stop the load: its error text is kept beside the result, and nothing
    // is logged here.
    content->missions = DailyMissionData::Load(folder / "missions.json", content->missionsError);
    content->achievements =
        AchievementData::Load(folder / "achievements.json", content->achievementsError);
    return content;
}

}  // namespace tilerise
