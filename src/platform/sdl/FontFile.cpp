/*
 * Maps a whole file read only and owns the mapping, which passes on by move and is released once.
 */
#include "platform/sdl/FontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tilerise::sdl {

FontFile::FontFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // Mapping zero bytes is an error, so an empty file stays unmapped.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* data =
            ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        // A failed mmap returns MAP_FAILED, not null, and must not reach `data_`, which Mapped
        // tests against null.
        if (data != MAP_FAILED) {
            data_ = data;
            size_ = static_cast<std::size_t>(info.st_size);
        }
    }
    // The mapping keeps the file's contents; the descriptor is not needed for it.
    ::close(fd);
}

FontFile::~FontFile() {
    if (data_) ::munmap(data_, size_);
}

FontFile::FontFile(FontFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

FontFile& FontFile::operator=(FontFile&& other) noexcept {
    if (this != &other) {
        // The mapping held so far has no other owner, so it goes before the new one is taken.
        if (data_) ::munmap(data_, size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

}  // namespace tilerise::sdl
