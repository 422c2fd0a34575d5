// Feeds arbitrary bytes to the game as its save file: loading must never crash, whatever loads
// must write and load back to the same bytes, and an unusable file must be kept, not lost.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "state/GameSaveJson.h"
#include "state/SaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        engine::Log::SetEchoToStderr(false);
        // Memory-backed when the system has it: every run syncs the file to disk twice.
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("tilerise-fuzz-save-" + std::to_string(::getpid()));
    }();
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::SetDataFolder(folder);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = tilerise::SaveManager::GameSavePath();
    if (!engine::WriteFileAtomic(file, bytes)) std::abort();

    tilerise::SaveManager::Unload();
    tilerise::GameSave& save = tilerise::SaveManager::LoadedSave();
    if (!fs::exists(file)) {
        // Unusable: the bytes must survive under another name.
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(folder))
            kept = kept || engine::ReadFile(entry.path()) == bytes;
        if (!kept) std::abort();
    }
    const int score = save.GameState.Score == 7 ? 8 : 7;
    save.GameState.Score = score;
    const std::string written = tilerise::GameSaveJson::Serialize(save);
    if (!tilerise::SaveManager::SaveCurrentLoadedSave()) std::abort();
    if (tilerise::SaveManager::LoadSave().GameState.Score != score) std::abort();
    if (tilerise::SaveManager::SerializedLoadedSave() != written) std::abort();
    tilerise::SaveManager::Unload();
    return 0;
}
