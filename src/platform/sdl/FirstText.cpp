/*
 * Keeps the text pieces of a first frame as a text file with one piece to a line, between a header
 * line and a line "end". Read and Write share the line form given above ParsePiece, where the text
 * comes last because it may hold spaces. Read returns the full list or an empty one, and Write
 * refuses pieces whose text or script would break the line form.
 */
#include "platform/sdl/FirstText.h"

#include "platform/sdl/CacheFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

namespace tilerise::sdl {

namespace {

constexpr std::string_view kHeader = "tilerise first text 1";

// The next word of `line` up to a space; false when there is none.
bool Word(std::string_view* line, std::string_view* word) {
    // A word must have a space after it, so the last field of a line cannot be taken this way, and
    // two spaces in a row fail as an empty word.
    const size_t space = line->find(' ');
    if (space == std::string_view::npos || space == 0) return false;
    *word = line->substr(0, space);
    line->remove_prefix(space + 1);
    return true;
}

bool Number(std::string_view* line, unsigned long* value, int base = 10) {
    std::string_view word;
    if (!Word(line, &word)) return false;
    const std::string digits(word);
    char* end = nullptr;
    *value = std::strtoul(digits.c_str(), &end, base);
    // The number must fill the whole word: for "12x" strtoul stops at the x and the line is
    // refused.
    return end && *end == '\0';
}

// "d face size bold script rrggbbaa text" or "w face size bold script text"; the script is "-"
// when there is none.
bool ParsePiece(std::string_view line, FirstText::Piece* piece) {
    std::string_view kind, script;
    unsigned long face = 0, size = 0, bold = 0, color = 0;
    if (!Word(&line, &kind) || (kind != "d" && kind != "w") || !Number(&line, &face) ||
        !Number(&line, &size) || !Number(&line, &bold) || bold > 1 || !Word(&line, &script)) {
        return false;
    }
    piece->drawn = kind == "d";
    if (piece->drawn && !Number(&line, &color, 16)) return false;
    // By now the fields before the text are taken, so `line` holds the text alone, which may not
    // be empty. The upper bounds also make the casts to int below lossless.
    if (line.empty() || face > 4096 || size == 0 || size > 4096) return false;
    piece->face = static_cast<int>(face);
    piece->pixelSize = static_cast<int>(size);
    piece->fakeBold = bold == 1;
    piece->script = script == "-" ? std::string() : std::string(script);
    // Red is the highest byte: ff8000ff gives red 255, green 128, blue 0 and alpha 255.
    if (piece->drawn)
        piece->color = {static_cast<std::uint8_t>(color >> 24),
                        static_cast<std::uint8_t>(color >> 16),
                        static_cast<std::uint8_t>(color >> 8), static_cast<std::uint8_t>(color)};
    piece->utf8 = std::string(line);
    return true;
}

}  // namespace

std::string FirstText::DefaultPath() {
    return CacheFilePath("first-text");
}

FirstText FirstText::Read(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string text(std::istreambuf_iterator<char>(in), {});
    FirstText read;
    bool header = false;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) return {};  // every line ends; a cut one does not
        const std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        if (!header) {
            // An unknown first line means another format, so nothing after it is parsed.
            if (line != kHeader) return {};
            header = true;
            continue;
        }
        // A piece line has spaces in it, so it cannot be mistaken for this one. Anything after
        // "end" spoils the file.
        if (line == "end") return at == text.size() ? read : FirstText{};
        FirstText::Piece piece;
        if (!ParsePiece(line, &piece) || read.pieces.size() >= Limit) return {};
        read.pieces.push_back(std::move(piece));
    }
    // The text ran out before "end", so the pieces read so far are dropped.
    return {};
}

bool FirstText::Write(const std::string& path, const FirstText& text) {
    if (path.empty()) return false;
    std::string out(kHeader);
    out += '\n';
    char word[64];
    for (const Piece& piece : text.pieces) {
        // A line break in the text would split the piece in two, and a space in the script would
        // shift the fields after it.
        if (piece.utf8.empty() || piece.utf8.find('\n') != std::string::npos ||
            piece.script.find_first_of(" \n") != std::string::npos) {
            return false;
        }
        // A drawn piece of face 0, size 24, bold, without a script, in opaque white and reading
        // "Play" becomes "d 0 24 1 - ffffffff Play".
        std::snprintf(word, sizeof word, "%s %d %d %d %s", piece.drawn ? "d" : "w", piece.face,
                      piece.pixelSize, piece.fakeBold ? 1 : 0,
                      piece.script.empty() ? "-" : piece.script.c_str());
        out += word;
        if (piece.drawn) {
            std::snprintf(word, sizeof word, " %02x%02x%02x%02x", piece.color.r, piece.color.g,
                          piece.color.b, piece.color.a);
            out += word;
        }
        out += ' ';
        out += piece.utf8;
        out += '\n';
    }
    out += "end\n";
    return WriteCacheFile(path, out);
}

}  // namespace tilerise::sdl
