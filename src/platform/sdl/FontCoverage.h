#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tilerise::sdl {

// Which characters a font face has: one bit per character, kept in pages of 256 characters,
// only the pages that hold any. It can be written to a file and read back without asking
// fontconfig.
class FontCoverage {
  public:
    struct Page {
        std::uint32_t first = 0;  // the first character of the page, a multiple of 256
        std::array<std::uint32_t, 8> bits{};
    };

    // Pages must come in rising order; a page with no character is dropped.
    void AddPage(const Page& page);
    bool Has(char32_t codepoint) const;
    const std::vector<Page>& Pages() const { return pages_; }

  private:
    std::vector<Page> pages_;
};

}  // namespace tilerise::sdl
