// Feeds arbitrary bytes to the preference store as its file, then reads, changes and saves
// it: nothing may crash, and whatever loads must save and load back to the same entries.
#include <unistd.h>
#include <cstdint>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Log::SetEchoToStderr(false);
        auto dir = std::filesystem::temp_directory_path() /
                   ("tilerise-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    const auto file = folder / "prefs.json";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::WriteFileAtomic(file, std::string(reinterpret_cast<const char*>(data), size));

    engine::PreferenceStore prefs(file);
    prefs.GetInt("PlayTimes");
    prefs.GetFloat("volume");
    prefs.GetString("name");
    prefs.SetInt("PlayTimes", prefs.GetInt("PlayTimes") + 1);
    const std::string saved = prefs.Serialize();
    if (!prefs.Save()) std::abort();
    engine::PreferenceStore reloaded(file);
    if (reloaded.Serialize() != saved) std::abort();
    return 0;
}
