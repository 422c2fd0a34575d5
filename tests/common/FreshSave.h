#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "state/SaveManager.h"

namespace tilerise {

// A fresh save record in a folder of its own, removed afterwards.
class FreshSave {
  public:
    FreshSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tilerise-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        engine::SetDataFolder(folder_);
        SaveManager::Unload();
    }
    ~FreshSave() {
        SaveManager::Unload();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    GameSave& Save() { return SaveManager::LoadedSave(); }

  private:
    std::filesystem::path folder_;
};

}  // namespace tilerise
