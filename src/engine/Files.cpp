/*
 * Reads whole files up to a size limit, replaces a file's contents in one step, and renames a file
 * out of the way. A replacement is written to a temporary file in the same folder, flushed, closed
 * and renamed over the target; then the folder is flushed. Reading and moving aside first wait for
 * this process's background writes of the file, whose threads call WriteFileAtomic. Those threads
 * share the fault hook and the durability switch, hence the mutex and atomics.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engine/BackgroundWriter.h"

namespace engine {
namespace {
struct FaultHook {
    std::mutex mutex;
    std::function<bool(WriteStep)> injector;
    std::atomic<bool> set{false};
};
// Never destroyed: background writers ask it until the very end of the process.
FaultHook& TheInjector() {
    static FaultHook* injector = new FaultHook;
    return *injector;
}
bool Faulted(WriteStep step) {
    FaultHook& i = TheInjector();
    if (!i.set.load(std::memory_order_acquire)) return false;
    // The injector runs under this lock, so it must not call Set or Clear: the mutex is not
    // recursive. It is tested again because Clear may have run since the flag was read.
    std::lock_guard lock(i.mutex);
    return i.injector && i.injector(step);
}
const char* StepName(WriteStep step) {
    switch (step) {
        case WriteStep::OpenTemp:
            return "open";
        case WriteStep::Write:
            return "write";
        case WriteStep::Flush:
            return "flush";
        case WriteStep::Close:
            return "close";
        case WriteStep::Rename:
            return "rename";
    }
    return "write";
}

constexpr std::string_view kTempMark = ".tmp";

// "<name>.tmp.<process>.<count>": unique among the processes and threads writing one folder.
std::filesystem::path TemporaryFor(const std::filesystem::path& path) {
    static std::atomic<unsigned long long> counter{0};
    // With process 42 and the counter at 0, a.json gives a.json.tmp.42.1. Staying in the target's
    // folder keeps the rename within one file system, and the process number lets RemoveLeftovers
    // spare this process's files.
    return path.string() + std::string(kTempMark) + "." + std::to_string(::getpid()) + "." +
           std::to_string(counter.fetch_add(1) + 1);
}

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// When off, neither file nor folder is flushed: the rename still replaces the file in one step,
// but a power cut may lose the new contents.
std::atomic<bool> durableWrites{true};

// A folder whose flush the file system does not support is flushed as far as it can be.
bool FlushFolder(const std::filesystem::path& folder, int& err) {
    if (!durableWrites) return true;
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    err = ok ? 0 : errno;
    ::close(fd);
    return ok;
}
}  // namespace

namespace {
std::string TooLong(std::uintmax_t size, std::uintmax_t maxBytes) {
    return "it is " + std::to_string(size) + " bytes long, more than the " +
           std::to_string(maxBytes) + " it may hold";
}

// Opens a regular file of at most `maxBytes` for reading, as ReadFile and IdentifyFile need it;
// -1 with `why` set when it cannot be.
int OpenToRead(const std::filesystem::path& path, std::uintmax_t maxBytes, struct stat& st,
               std::string& why) {
    // Bytes handed to a writer may not be on the disk yet; without this wait, bounded by
    // kFlushLimit, the read could see older contents.
    BackgroundWriter::FlushFile(path);
    // Checked before opening too: opening a pipe or a device can block or have effects.
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        why = err == ENOENT ? "it does not exist"
                            : std::string("it cannot be read (") + std::strerror(err) + ")";
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        return -1;
    }
    // O_NONBLOCK keeps the open from hanging if a pipe took the path's place after the stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = std::string("it cannot be read (") + std::strerror(errno) + ")";
        return -1;
    }
    // The path may have been replaced between the two looks.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return -1;
    }
    // The second look filled `st` again, so the size and what callers take from it describe the
    // file behind `fd`, not whatever the path named earlier.
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > maxBytes) {
        ::close(fd);
        why = TooLong(size, maxBytes);
        return -1;
    }
    return fd;
}
}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& path, std::string* error,
                                         std::uintmax_t maxBytes) {
    struct stat st {};
    std::string why;
    const int fd = OpenToRead(path, maxBytes, st, why);
    if (fd < 0) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    ::close(fd);
    // Device and inode tell a replaced file from the old one; size and change time tell one
    // rewritten in place. As nanoseconds, 2 s and 5 ns give 2000000005.
    return FileIdentity{
        static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::uint64_t>(st.st_size),
        static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error,
                                    std::uintmax_t maxBytes) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    struct stat st {};
    std::string why;
    const int fd = OpenToRead(path, maxBytes, st, why);
    if (fd < 0) return fail(std::move(why));
    auto close = [fd] { ::close(fd); };
    auto tooLong = [&](std::uintmax_t size) { return fail(TooLong(size, maxBytes)); };
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    // A byte more than the file holds: the read that finds its end needs room, and growing the
    // text for it would clear and copy it all again.
    std::string text;
    text.resize(static_cast<std::size_t>(size) + 1);
    std::size_t done = 0;
    // Reads until the end is seen, not just `size` bytes: the file may grow or shrink meanwhile,
    // and a read may return less than asked.
    for (;;) {
        // One byte of room past the limit tells a file that grew while it was read.
        if (done == text.size()) {
            if (text.size() > maxBytes) break;
            // Roughly doubles the room: 101 full bytes become 101 + 4096 + 101 = 4298, but no more
            // than one byte past the limit.
            text.resize(std::min<std::uintmax_t>(maxBytes + 1, text.size() + 4096 + text.size()));
        }
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            close();
            return fail(std::string("it cannot be read (") + std::strerror(err) + ")");
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    close();
    // With a limit of 10, an 11th byte ends the loop and is refused here, though the size was
    // within the limit at opening.
    if (done > maxBytes) return tooLong(done);
    text.resize(done);
    return text;
}

WriteFaults::WriteFaults(Injector injector) {
    Set(std::move(injector));
}
WriteFaults::~WriteFaults() {
    Clear();
}
void WriteFaults::Set(Injector injector) {
    FaultHook& i = TheInjector();
    // Waits for an injector call under way, so once Set returns the former injector is not running
    // and will not be called again.
    std::lock_guard lock(i.mutex);
    i.set.store(static_cast<bool>(injector), std::memory_order_release);
    i.injector = std::move(injector);
}
void WriteFaults::Clear() {
    Set({});
}

bool IsTemporaryFileName(std::string_view name) {
    // The last mark counts: a.tmp.tmp.42.1 leaves .42.1 to check. A name that begins with its only
    // mark has no target name before it and is refused.
    const auto mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view rest = name.substr(mark + kTempMark.size());
    if (rest.empty()) return true;  // the one fixed name of earlier builds
    if (rest.front() != '.') return false;
    rest.remove_prefix(1);
    const auto dot = rest.find('.');
    return dot != std::string_view::npos && AllDigits(rest.substr(0, dot)) &&
           AllDigits(rest.substr(dot + 1));
}

void SetDurableWrites(bool durable) {
    durableWrites = durable;
}

bool DurableWrites() {
    return durableWrites;
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error) {
    const std::filesystem::path temp = TemporaryFor(path);
    auto fail = [&](const std::string& what, int fd, int err) {
        // Callers pass errno as an argument, so its value is fixed before close and remove can
        // change it; 0 stands for an injected fault.
        if (fd >= 0) ::close(fd);
        std::remove(temp.c_str());
        if (error)
            *error =
                what + " " + path.string() + ": " + (err ? std::strerror(err) : "injected fault");
        return false;
    };
    auto failAt = [&](WriteStep step, int fd, int err) {
        const std::string what =
            step == WriteStep::Rename
                ? std::string("cannot rename the temporary file over")
                : std::string("cannot ") + StepName(step) + " the temporary file of";
        return fail(what, fd, err);
    };

    // Asked before anything is created, so the other instance's folder gets neither a new
    // directory nor a temporary file.
    if (HeldByAnotherProcess(path)) {
        if (error)
            *error = "cannot write " + path.string() +
                     ": the data folder is in use by another instance of the game";
        return false;
    }
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (Faulted(WriteStep::OpenTemp)) return failAt(WriteStep::OpenTemp, -1, 0);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return failAt(WriteStep::OpenTemp, -1, errno);

    std::size_t done = 0;
    while (done < bytes.size()) {
        if (Faulted(WriteStep::Write)) return failAt(WriteStep::Write, fd, 0);
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failAt(WriteStep::Write, fd, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (bytes.empty() && Faulted(WriteStep::Write)) return failAt(WriteStep::Write, fd, 0);
    if (Faulted(WriteStep::Flush)) return failAt(WriteStep::Flush, fd, 0);
    // Flushed before the rename; otherwise a power cut could leave the new name on a file whose
    // contents never reached the disk.
    if (durableWrites && ::fsync(fd) != 0) return failAt(WriteStep::Flush, fd, errno);
    if (Faulted(WriteStep::Close)) return failAt(WriteStep::Close, fd, 0);
    // Passes -1 because the descriptor must not be closed twice: another thread may have been
    // given its number already.
    if (::close(fd) != 0) return failAt(WriteStep::Close, -1, errno);
    if (Faulted(WriteStep::Rename)) return failAt(WriteStep::Rename, -1, 0);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return failAt(WriteStep::Rename, -1, errno);
    // The new name itself must survive a power cut, or the old file comes back.
    int err = 0;
    if (!FlushFolder(path.parent_path(), err)) {
        if (error)
            *error = "cannot flush the folder of " + path.string() + ": " + std::strerror(err);
        // The new contents are already in place here; false means that they might not survive a
        // power cut.
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    // A write still waiting could otherwise bring the file back under its old name after the move.
    BackgroundWriter::FlushFile(path);
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path target = path.string() + ".corrupt-" + stamp;
    // The stamp counts whole seconds, so a second move within the same second gets the suffix -1,
    // the next -2.
    for (int i = 1; std::filesystem::exists(target); ++i)
        target = path.string() + ".corrupt-" + stamp + "-" + std::to_string(i);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    return target;
}

}  // namespace engine
