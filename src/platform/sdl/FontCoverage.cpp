/*
 * Keeps a face's characters as sorted pages of bits and finds one by binary search, which relies
 * on AddPage being called in rising order.
 */
#include "platform/sdl/FontCoverage.h"

#include <algorithm>

namespace tilerise::sdl {

void FontCoverage::AddPage(const Page& page) {
    if (std::all_of(page.bits.begin(), page.bits.end(), [](std::uint32_t w) { return w == 0; }))
        return;
    pages_.push_back(page);
}

bool FontCoverage::Has(char32_t codepoint) const {
    // For U+3042 the page is 0x3000 and `low` is 0x42, or 66: word 2, bit 2.
    const std::uint32_t first = static_cast<std::uint32_t>(codepoint) & ~0xffu;
    auto page = std::lower_bound(pages_.begin(), pages_.end(), first,
                                 [](const Page& p, std::uint32_t f) { return p.first < f; });
    if (page == pages_.end() || page->first != first) return false;
    const std::uint32_t low = static_cast<std::uint32_t>(codepoint) & 0xffu;
    return (page->bits[low >> 5] >> (low & 31)) & 1u;
}

}  // namespace tilerise::sdl
