/*
 * Links the open sessions into a stack and points the data folder and SaveManager at the
 * innermost, so sessions must end in the reverse order of their start.
 */
#include "state/SaveSession.h"

#include "engine/DataFolder.h"
#include "state/SaveManager.h"

namespace tilerise {
namespace {
SaveSession*& Innermost() {
    static SaveSession* session = nullptr;
    return session;
}
}  // namespace

SaveSession::SaveSession(const std::filesystem::path& dataFolder, const engine::WallClock* clock)
    : folder_(dataFolder), clock_(clock), outer_(Innermost()) {
    // A record belongs to the folder it was read from.
    if (!outer_ || outer_->folder_ != folder_) SaveManager::Unload();
    Innermost() = this;
    engine::SetDataFolder(folder_);
    SaveManager::SetWallClock(clock_);
}

SaveSession::~SaveSession() {
    Innermost() = outer_;
    if (outer_ && outer_->folder_ == folder_) {
        SaveManager::Flush();
    } else {
        SaveManager::Unload();
    }
    // With no outer session the folder stays set, while the clock below returns to the device's.
    if (outer_) engine::SetDataFolder(outer_->folder_);
    SaveManager::SetWallClock(outer_ ? outer_->clock_ : nullptr);
}

GameSave& SaveSession::Save() {
    return SaveManager::LoadedSave();
}

// References taken from Save() die with the record, and changes not handed over are lost.
void SaveSession::Restart() {
    SaveManager::Unload();
}

}  // namespace tilerise
