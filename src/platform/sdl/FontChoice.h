#pragma once

#include <string>
#include <vector>

#include "platform/sdl/FontCoverage.h"

namespace tilerise::sdl {

// One font face the text renderer may draw with.
struct FontFace {
    std::string family;
    std::string file;
    long index = 0;  // the face inside a collection file
    bool bold = false;
    // TrueType outlines: the face's own hinting programs run again for every glyph at
    // every size, so glyphs are worth keeping per size. Others (CFF) are quick to load
    // again at another size but slow to open.
    bool trueType = false;
};

// The faces fontconfig chose for the game's scripts, with what each covers: what the font
// catalogue keeps, and what its cache file holds between runs.
struct FontChoice {
    struct Entry {
        FontFace face;
        FontCoverage coverage;
        int bold = -1;  // the entry of the family's bold face, -1 when none is installed
    };
    std::vector<Entry> faces;
    // What went wrong choosing them, for the owner to report.
    std::vector<std::string> problems;
    int latin = -1, thai = -1;
    int cjkJapanese = -1, cjkKorean = -1, cjkSimplified = -1, cjkTraditional = -1;
    // Scripts no shipped translation uses yet.
    std::vector<int> others;
};

}  // namespace tilerise::sdl
