#include "state/SaveManager.h"

#include <optional>

#include "engine/Files.h"

namespace tilerise {
namespace {
std::optional<GameSave>& Loaded() {
    static std::optional<GameSave> save;
    return save;
}
}  // namespace

GameSave& SaveManager::LoadedSave() {
    return Loaded() ? *Loaded() : LoadSave();
}
GameSave& SaveManager::LoadSave() {
    return Loaded().emplace();
}
bool SaveManager::SaveCurrentLoadedSave() {
    return false;
}
GameSave& SaveManager::RestoreSaveAndState() {
    return LoadSave();
}
std::string SaveManager::GameSavePath() {
    return engine::DataFolder().string() + "/gameSaveTest13.dat";
}
std::string SaveManager::SerializedLoadedSave() {
    return {};
}
bool SaveManager::IsLoaded() {
    return Loaded().has_value();
}
void SaveManager::Unload() {
    Loaded().reset();
}

}  // namespace tilerise
