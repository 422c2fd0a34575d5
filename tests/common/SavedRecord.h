#pragma once

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "state/GameSave.h"
#include "state/GameSaveJson.h"
#include "state/SaveManager.h"

namespace tilerise {

// The record as the next launch would read it: what the game handed over, once on the disk.
inline GameSave SavedRecord() {
    SaveManager::Flush();
    const auto text = engine::ReadFile(SaveManager::GameSavePath());
    const auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    return json.is_object() ? GameSaveJson::SaveFromJson(json, SaveManager::NewRecord())
                            : SaveManager::NewRecord();
}

}  // namespace tilerise
