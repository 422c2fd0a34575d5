#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DataFolder.h"

namespace engine {

// Far beyond any file the game reads (the largest, the translations, is a few hundred
// kilobytes); a larger one is damage, and reading it whole could take the game down.
inline constexpr std::uintmax_t kMaxReadBytes = 16u << 20;

// Reads a whole regular file of at most `maxBytes`. Nothing when it is missing, is no regular
// file (a folder, a pipe, a device, or a link to one), is larger, or cannot be read; `error`
// then says which. A write of the same file handed to a background writer of this process
// reaches the disk first.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr,
                                    std::uintmax_t maxBytes = kMaxReadBytes);

// What tells one state of a file from another without reading it: the file (its device and
// inode), its size and the moment its inode last changed. Every change of the file, of its
// bytes or its times, sets that moment to the present, and nothing sets it back.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changedNs = 0;  // since the epoch
    bool operator==(const FileIdentity&) const = default;
};

// The identity of a file ReadFile would read; nothing, with `error` as ReadFile gives it, when
// it would not read it.
std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& path,
                                         std::string* error = nullptr,
                                         std::uintmax_t maxBytes = kMaxReadBytes);

// The steps of an atomic write, in the order they run.
enum class WriteStep { OpenTemp, Write, Flush, Close, Rename };

// Whether WriteFileAtomic flushes to the disk (the default). A headless run whose data folder
// is thrown away when it ends turns it off: a power cut cannot matter there, and the writes
// stay atomic to any reader or a killed process.
void SetDurableWrites(bool durable);
bool DurableWrites();

// Writes a temporary file of its own in the same folder, flushes it to the disk, renames it over
// the old one and flushes the folder, so a crash at any point leaves either the old file or the
// new one, whole, and two writers of one file never share a temporary file. On failure the old
// file is untouched, the temporary file is removed and `error` says why, naming `path`; the
// same failure gives the same text. A file in a data folder that another process holds is not
// written at all.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error = nullptr);

// True for the name of a temporary file WriteFileAtomic makes (or an older build made) for a
// file of the same folder; one that is still there once the folder is claimed was left by a
// write that never finished.
bool IsTemporaryFileName(std::string_view fileName);

// Test hook: while the object lives, its injector returns true to make the given step fail as
// a full disk or a kill would; every write succeeds again once it is gone. The injector may be
// called from the background writers' threads.
class WriteFaults {
  public:
    using Injector = std::function<bool(WriteStep)>;
    WriteFaults() = default;
    explicit WriteFaults(Injector injector);
    ~WriteFaults();
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

    void Set(Injector injector);
    // Every step succeeds from now on.
    void Clear();
};

// Renames a file that could not be read aside, keeping it with a timestamp in its name, once
// the writes handed over for it are on the disk. Returns the new path, or nothing when the
// rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

}  // namespace engine
