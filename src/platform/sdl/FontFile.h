#pragma once

#include <cstddef>
#include <string>

namespace tilerise::sdl {

// A font file mapped into memory, read only, for as long as this object lives: every size
// opened from it shares the one mapping, and FreeType reads the glyphs it needs straight from
// the page cache instead of through a seek and a read each. Empty when the file cannot be
// mapped; the caller then opens the font by its path.
class FontFile {
  public:
    FontFile() = default;
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(FontFile&& other) noexcept;
    FontFile& operator=(FontFile&& other) noexcept;
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    const void* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    bool Mapped() const { return data_ != nullptr; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tilerise::sdl
