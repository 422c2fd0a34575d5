#pragma once

#include <filesystem>

namespace engine {

// The persistent data folder: the platform sets it at start-up; tools and tests may set
// their own. Created on first use.
//
// One process writes a data folder at a time. Setting the folder (or first using the default
// one) claims it for this process until it sets another or ends; the kernel drops the claim of
// a process that dies, so a killed game never leaves its folder locked. A process that finds
// the folder held by another logs so once and runs without writing to it for as long as it
// uses it: it loaded its records before the other one's last writes, so writing them later
// could only take the player's records back.
void SetDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& DataFolder();

enum class FolderClaim {
    Held,           // this process writes the folder
    HeldByAnother,  // another process does: this one writes nothing there
    Unavailable,    // the folder cannot be locked (it cannot be opened): writes go ahead
};
FolderClaim DataFolderClaim();

// True when `file` lies in the data folder and another process holds that folder. Safe to ask
// from any thread.
bool HeldByAnotherProcess(const std::filesystem::path& file);

}  // namespace engine
