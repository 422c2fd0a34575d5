#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The persistent data folder: the platform sets it at start-up; tools and tests may set
// their own. Created on first use.
void SetDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& DataFolder();

// Reads a whole file; nullopt when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// The steps of an atomic write, in the order they run.
enum class WriteStep { OpenTemp, Write, Flush, Close, Rename };

// Writes a temporary file in the same folder, flushes it to the disk and renames it over
// the old one, so a crash at any point leaves either the old file or the new one, whole.
// On failure the old file is untouched, the temporary file is removed and `error` says why.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error = nullptr);

// Test hook: returns true to make the given step fail as a full disk or a kill would.
void SetWriteFaultInjector(std::function<bool(WriteStep)> injector);

// Renames a file that could not be read aside, keeping it with a timestamp in its name.
// Returns the new path, or nullopt when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

}  // namespace engine
