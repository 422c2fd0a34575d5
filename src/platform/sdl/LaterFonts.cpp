/*
 * Keeps a list of fonts in a text file between runs. Write puts the source behind its own length
 * and closes with an end mark; Read takes the file apart in that order and returns an empty value
 * at the first thing that does not fit.
 */
#include "platform/sdl/LaterFonts.h"

#include <sstream>

#include "engine/Files.h"
#include "platform/sdl/CacheFile.h"

namespace tilerise::sdl {

namespace {

constexpr const char* Header = "tilerise later fonts 1\n";

}  // namespace

std::string LaterFonts::DefaultPath() {
    return CacheFilePath("later-fonts");
}

LaterFonts LaterFonts::Read(const std::string& path) {
    if (path.empty()) return {};
    const std::optional<std::string> bytes = engine::ReadFile(path);
    const std::string header = Header;
    if (!bytes || bytes->compare(0, header.size(), header) != 0) return {};
    // The header, the source's length and the source, then a line a font and the end mark.
    std::istringstream in(bytes->substr(header.size()));
    size_t length = 0;
    // The length is held against the file's size before the resize, so a damaged number cannot ask
    // for a huge string. The newline is consumed here because the source starts right after it.
    if (!(in >> length) || in.get() != '\n' || length > bytes->size()) return {};
    LaterFonts later;
    later.source.resize(length);
    if (!in.read(later.source.data(), static_cast<std::streamsize>(length))) return {};
    std::string word;
    while (in >> word) {
        if (word == "end") {
            if (in >> word) return {};
            return later;
        }
        FontsAhead::Font font;
        int fakeBold = 0, anySize = 0;
        try {
            font.face = std::stoi(word);
        } catch (...) {
            return {};
        }
        if (!(in >> font.pixelSize >> fakeBold >> anySize) || font.face < 0 ||
            font.pixelSize <= 0 || later.fonts.size() >= Limit) {
            return {};
        }
        font.fakeBold = fakeBold != 0;
        font.anySize = anySize != 0;
        later.fonts.push_back(font);
    }
    // The words ran out before the end mark.
    return {};
}

bool LaterFonts::Write(const std::string& path, const LaterFonts& later) {
    if (path.empty()) return false;
    // With source "abc" and face 2 at 40 pixels, emboldened, the lines after the header are "3",
    // "abc", "2 40 1 0" and "end".
    std::string bytes = Header + std::to_string(later.source.size()) + '\n' + later.source;
    for (const FontsAhead::Font& font : later.fonts) {
        bytes += '\n' + std::to_string(font.face) + ' ' + std::to_string(font.pixelSize) + ' ' +
                 (font.fakeBold ? '1' : '0') + ' ' + (font.anySize ? '1' : '0');
    }
    bytes += "\nend\n";
    return WriteCacheFile(path, bytes);
}

}  // namespace tilerise::sdl
