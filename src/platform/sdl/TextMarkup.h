#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tilerise::sdl {

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
};

// One character of a label with the colour the markup gave it.
struct StyledChar {
    char32_t codepoint;
    Rgba8 color;
};

// Labels carry `<color=#rrggbb>`, `<color=#rrggbbaa>` and `<color=name>` ... `</color>`
// markup, nested. Tags that do not parse stay in the text as written, so a stray "<" in a
// translation still shows; an unknown colour name keeps the surrounding colour.
class TextMarkup {
  public:
    static std::vector<StyledChar> Parse(std::string_view utf8, Rgba8 baseColor);
    // Every character of `utf8` with the markup taken out.
    static std::u32string PlainText(std::string_view utf8);
    static bool ParseColor(std::string_view value, Rgba8* color);

    // Malformed bytes decode to U+FFFD, so a broken string renders a visible mark instead of
    // cutting off the label.
    static std::u32string DecodeUtf8(std::string_view utf8);
    static void AppendUtf8(char32_t codepoint, std::string* out);
};

}  // namespace tilerise::sdl
