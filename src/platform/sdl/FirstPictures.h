#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tilerise::sdl {

// The labels the last start measured and drew in its first frame, as it measured and drew them:
// their sizes and, for the drawn ones, their pixels, kept in the user's cache folder. While the
// fonts and the program that made them are the ones this start has (`source`), the first frame
// takes each label it finds here as it is and asks the fonts for nothing; a label it does not
// find is made as any other. Unlike the pieces of FirstText, every pixel here comes from the
// file, so the file is only trusted whole and with the very same source.
struct FirstPictures {
    struct Label {
        // The text renderer's own key: the language, size, style, wrap, colour, alignment and
        // text that made the label.
        std::string key;
        bool drawn = false;  // drawn, or only measured
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;  // ARGB, row by row, of a drawn label
        bool operator==(const Label&) const = default;
    };
    // What made the pictures: the font files with their sizes and times, the libraries that
    // drew them and the program itself.
    std::string source;
    std::vector<Label> labels;
    bool operator==(const FirstPictures&) const = default;

    // Beyond this many labels the first frame is not recorded further.
    static constexpr size_t Limit = 1024;
    // A label wider or taller than this is not kept.
    static constexpr int LargestSide = 8192;

    // $XDG_CACHE_HOME/tilerise/first-pictures, else ~/.cache/tilerise/first-pictures; empty
    // when neither is known.
    static std::string DefaultPath();
    // Empty when the file is missing, cut short or not one of ours.
    static FirstPictures Read(const std::string& path);
    // Written beside its place and renamed over it, in this machine's byte order; false when
    // it could not be written.
    static bool Write(const std::string& path, const FirstPictures& pictures);
};

}  // namespace tilerise::sdl
