/*
 * Turns UTF-8 text with colour tags into a flat list of code points, each carrying its own colour.
 * Parse decodes the whole text first, then walks it with a stack of colours that has the base
 * colour at the bottom; PlainText takes the same walk and drops the colours. A tag's value is
 * narrowed back to UTF-8 for ParseColor. Malformed bytes become the replacement character and
 * incomplete tags stay as visible text, so bad input still gives a result.
 */
#include "platform/sdl/TextMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tilerise::sdl {

namespace {

constexpr char32_t Replacement = 0xFFFD;

struct NamedColor {
    std::string_view name;
    Rgba8 color;
};

constexpr std::array<NamedColor, 22> NamedColors{{
    {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},
    {"blue", {0, 0, 255, 255}},          {"brown", {165, 42, 42, 255}},
    {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},      {"gray", {128, 128, 128, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},     {"maroon", {128, 0, 0, 255}},
    {"navy", {0, 0, 128, 255}},          {"olive", {128, 128, 0, 255}},
    {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},           {"silver", {192, 192, 192, 255}},
    {"white", {255, 255, 255, 255}},     {"yellow", {255, 255, 0, 255}},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The prefix must be in lower case already, because only the text's letters A to Z are folded.
bool StartsWithNoCase(std::u32string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char32_t c = text[i];
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        if (c != static_cast<unsigned char>(prefix[i])) return false;
    }
    return true;
}

std::string Narrow(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) TextMarkup::AppendUtf8(c, &out);
    return out;
}

}  // namespace

// Accepts a colour name in any case, or a hash sign with 3, 6 or 8 hex digits, optionally in
// quotes. On failure it returns false and leaves the output untouched.
bool TextMarkup::ParseColor(std::string_view value, Rgba8* color) {
    // The length check keeps a lone quote from counting as both its opening and its closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        // This also keeps the loop below within the eight digit slots.
        if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3) return false;
        std::array<int, 8> digits{};
        for (size_t i = 0; i < hex.size(); ++i) {
            digits[i] = HexDigit(hex[i]);
            if (digits[i] < 0) return false;
        }
        auto byteAt = [&](size_t i) {
            return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]);
        };
        // Multiplying by 17 doubles a short digit: f becomes 255 and 8 becomes 136, the same as ff
        // and 88. Without alpha digits the colour is opaque.
        if (hex.size() == 3) {
            *color = {static_cast<std::uint8_t>(digits[0] * 17),
                      static_cast<std::uint8_t>(digits[1] * 17),
                      static_cast<std::uint8_t>(digits[2] * 17), 255};
        } else {
            *color = {byteAt(0), byteAt(2), byteAt(4),
                      hex.size() == 8 ? byteAt(6) : std::uint8_t{255}};
        }
        return true;
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& named : NamedColors) {
        if (named.name == lower) {
            *color = named.color;
            return true;
        }
    }
    return false;
}

std::vector<StyledChar> TextMarkup::Parse(std::string_view utf8, Rgba8 baseColor) {
    std::u32string text = DecodeUtf8(utf8);
    std::u32string_view rest(text);
    std::vector<Rgba8> stack{baseColor};
    std::vector<StyledChar> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        std::u32string_view here = rest.substr(i);
        if (here[0] == '<') {
            if (StartsWithNoCase(here, "</color>")) {
                // The base colour is never popped, so a surplus closing tag is swallowed without
                // effect.
                if (stack.size() > 1) stack.pop_back();
                i += 8;
                continue;
            }
            if (StartsWithNoCase(here, "<color=")) {
                size_t close = here.find(U'>');
                size_t nextOpen = here.find(U'<', 1);
                // Another opening bracket before the closing one means this tag was never
                // finished, and it is kept as text. With no further bracket, find returns npos,
                // the largest value, so the comparison holds.
                if (close != std::u32string_view::npos && close < nextOpen) {
                    Rgba8 color = stack.back();
                    Rgba8 parsed;
                    // The value starts after the 7 characters of the tag's opening. For the value
                    // red, close is 10, so 3 characters are read and 11 are skipped.
                    if (ParseColor(Narrow(here.substr(7, close - 7)), &parsed)) color = parsed;
                    // An unreadable colour pushes the current one again, so its closing tag
                    // removes this entry and not an outer colour.
                    stack.push_back(color);
                    i += close + 1;
                    continue;
                }
            }
        }
        // Everything else is kept as it stands, including tags of other kinds.
        out.push_back({here[0], stack.back()});
        ++i;
    }
    return out;
}

std::u32string TextMarkup::PlainText(std::string_view utf8) {
    std::u32string out;
    // The base colour is irrelevant here, as only the code points are kept.
    for (const StyledChar& c : Parse(utf8, Rgba8{})) out.push_back(c.codepoint);
    return out;
}

std::u32string TextMarkup::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        // The smallest value that needs this many bytes; anything below it is an overlong form.
        // The bytes C0 80 decode to 0, under the minimum of 0x80, and are refused.
        char32_t minimum = 0;
        if (byte < 0x80) {
            out.push_back(byte);
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            extra = 1, cp = byte & 0x1F, minimum = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2, cp = byte & 0x0F, minimum = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3, cp = byte & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte with no lead, or a byte that cannot start a sequence, costs one
            // replacement character.
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // Counts the bytes that belong to the sequence, lead included, and stops early at the end
        // of the text or at a byte that is no continuation.
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j) {
            if (i + j >= utf8.size()) break;
            auto next = static_cast<unsigned char>(utf8[i + j]);
            if ((next & 0xC0) != 0x80) break;
            // Each continuation adds six bits: E2 82 AC builds 2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (j <= static_cast<size_t>(extra) || cp < minimum || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(Replacement);
            // Only the bytes taken so far are skipped, so the one that broke the sequence is
            // decoded afresh: E2 41 gives a replacement followed by the letter A.
            i += std::max<size_t>(1, j);
            continue;
        }
        out.push_back(cp);
        i += j;
    }
    return out;
}

// Surrogates and values beyond Unicode are replaced first, so what is appended is always
// well-formed UTF-8.
void TextMarkup::AppendUtf8(char32_t cp, std::string* out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // The lead byte carries the top bits and each following byte six more: 0xE9 becomes C3 A9.
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace tilerise::sdl
