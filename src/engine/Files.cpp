#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder = std::filesystem::current_path() / "tilerise-data";
    return folder;
}
std::function<bool(WriteStep)>& Injector() {
    static std::function<bool(WriteStep)> injector;
    return injector;
}
bool Faulted(WriteStep step) {
    return Injector() && Injector()(step);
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
}  // namespace

void SetDataFolder(const std::filesystem::path& folder) {
    Folder() = folder;
}

const std::filesystem::path& DataFolder() {
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    return Folder();
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

void SetWriteFaultInjector(std::function<bool(WriteStep)> injector) {
    Injector() = std::move(injector);
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error) {
    const std::filesystem::path temp = path.string() + ".tmp";
    auto fail = [&](WriteStep step, int fd, int err) {
        if (fd >= 0) ::close(fd);
        std::remove(temp.c_str());
        if (error) {
            *error = std::string("cannot ") + StepName(step) + " " + temp.string() + ": " +
                     (err ? std::strerror(err) : "injected fault");
        }
        return false;
    };

    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (Faulted(WriteStep::OpenTemp)) return fail(WriteStep::OpenTemp, -1, 0);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(WriteStep::OpenTemp, -1, errno);

    std::size_t done = 0;
    while (done < bytes.size()) {
        if (Faulted(WriteStep::Write)) return fail(WriteStep::Write, fd, 0);
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(WriteStep::Write, fd, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (bytes.empty() && Faulted(WriteStep::Write)) return fail(WriteStep::Write, fd, 0);
    if (Faulted(WriteStep::Flush)) return fail(WriteStep::Flush, fd, 0);
    if (::fsync(fd) != 0) return fail(WriteStep::Flush, fd, errno);
    if (Faulted(WriteStep::Close)) return fail(WriteStep::Close, fd, 0);
    if (::close(fd) != 0) return fail(WriteStep::Close, -1, errno);
    if (Faulted(WriteStep::Rename)) return fail(WriteStep::Rename, -1, 0);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail(WriteStep::Rename, -1, errno);
    return true;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path target = path.string() + ".corrupt-" + stamp;
    for (int i = 1; std::filesystem::exists(target); ++i)
        target = path.string() + ".corrupt-" + stamp + "-" + std::to_string(i);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    return target;
}

}  // namespace engine
