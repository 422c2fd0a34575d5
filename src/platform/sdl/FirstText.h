#pragma once

#include <string>
#include <vector>

#include "platform/sdl/TextMarkup.h"

namespace tilerise::sdl {

// The pieces of text the last start measured and drew in its first frame, kept in the user's
// cache folder. The next start measures and draws the same pieces on the fonts thread while the
// window opens and the game is built, so its first frame finds their widths and pictures ready.
// Only what to prepare comes from the file: every width and picture is made again from the
// fonts of this start, so a file from other fonts or another screen costs time, never a pixel.
struct FirstText {
    struct Piece {
        bool drawn = false;  // drawn, or only measured
        int face = 0;
        int pixelSize = 0;
        bool fakeBold = false;
        std::string script;  // ISO 15924 tag; empty for none
        Rgba8 color;         // of a drawn piece
        std::string utf8;
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> pieces;
    bool operator==(const FirstText&) const = default;

    // Beyond this many pieces the first frame is not recorded further.
    static constexpr size_t Limit = 1024;

    // $XDG_CACHE_HOME/tilerise/first-text, else ~/.cache/tilerise/first-text; empty when
    // neither is known.
    static std::string DefaultPath();
    // Empty when the file is missing, cut short or not one of ours.
    static FirstText Read(const std::string& path);
    // Written beside its place and renamed over it; false when it could not be written.
    static bool Write(const std::string& path, const FirstText& text);
};

}  // namespace tilerise::sdl
