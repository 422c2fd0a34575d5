#pragma once

#include <string>
#include <vector>

#include "platform/sdl/FontsAhead.h"

namespace tilerise::sdl {

// The fonts the last start opened after its first frame (the next screens' titles, buttons,
// tile numbers and popups, each at the size it was fitted to), kept in the user's cache folder
// so that the next start opens them ahead. They name faces of the font choice, so they are only
// believed with the same fonts and program (`source`, as FirstPictures has it).
struct LaterFonts {
    std::string source;
    std::vector<FontsAhead::Font> fonts;
    bool operator==(const LaterFonts&) const = default;

    // Beyond this many the rest are not kept.
    static constexpr size_t Limit = 32;

    // $XDG_CACHE_HOME/tilerise/later-fonts, else ~/.cache/tilerise/later-fonts.
    static std::string DefaultPath();
    // Empty when the file is missing, cut short or not one of ours.
    static LaterFonts Read(const std::string& path);
    static bool Write(const std::string& path, const LaterFonts& later);
};

}  // namespace tilerise::sdl
