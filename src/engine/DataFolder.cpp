#include "engine/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path folder = fs::current_path() / "tilerise-data";
    return folder;
}

// The folder as the claim compares it: absolute, without dots or a trailing separator.
fs::path Normal(const fs::path& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(folder, ec);
    if (ec) p = folder;
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

struct Claim {
    std::mutex mutex;
    fs::path folder;  // normalized; empty before the first claim
    int fd = -1;      // the open folder whose lock this process holds
    FolderClaim state = FolderClaim::Unavailable;
};

// Never destroyed: background writers ask it until the very end of the process.
Claim& TheClaim() {
    static Claim* claim = new Claim;
    return *claim;
}

// Temporary files of writes that never finished: no other process writes the folder now, and
// this one's own writes may still be under way.
void RemoveLeftovers(const fs::path& folder) {
    const std::string ours = ".tmp." + std::to_string(::getpid()) + ".";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryFileName(name) || name.find(ours) != std::string::npos) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

// The lock is on the folder that was opened; one removed and made again is another folder.
bool SameFolder(int fd, const fs::path& folder) {
    struct stat held {
    }, now{};
    return ::fstat(fd, &held) == 0 && ::stat(folder.c_str(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

void ClaimFolder(const fs::path& folder) {
    const fs::path normal = Normal(folder);
    Claim& claim = TheClaim();
    std::unique_lock lock(claim.mutex);
    if (normal == claim.folder && claim.state == FolderClaim::Held && SameFolder(claim.fd, normal))
        return;
    if (claim.fd >= 0) ::close(claim.fd);
    claim.fd = -1;
    claim.folder = normal;
    claim.state = FolderClaim::Unavailable;

    std::error_code ec;
    fs::create_directories(normal, ec);
    const int fd = ::open(normal.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        claim.fd = fd;
        claim.state = FolderClaim::Held;
        RemoveLeftovers(normal);
        return;
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) return;
    claim.state = FolderClaim::HeldByAnother;
    lock.unlock();
    Log::Error("The data folder " + normal.string() +
               " is in use by another instance of the game; this one will not write to it.");
}

bool& Claimed() {
    static bool claimed = false;
    return claimed;
}
}  // namespace

void SetDataFolder(const fs::path& folder) {
    Folder() = folder;
    Claimed() = true;
    ClaimFolder(folder);
}

// Claiming the folder makes it; one removed later is made again by the next write of a file
// in it, so asking for the folder touches no disk.
const fs::path& DataFolder() {
    if (!Claimed()) {
        Claimed() = true;
        ClaimFolder(Folder());
    }
    return Folder();
}

FolderClaim DataFolderClaim() {
    Claim& claim = TheClaim();
    std::lock_guard lock(claim.mutex);
    return claim.state;
}

bool HeldByAnotherProcess(const fs::path& file) {
    const fs::path folder = Normal(file).parent_path();
    Claim& claim = TheClaim();
    std::lock_guard lock(claim.mutex);
    return claim.state == FolderClaim::HeldByAnother && folder == claim.folder;
}

}  // namespace engine
