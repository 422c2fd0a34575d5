/*
 * Feeds coloured markup, hex colours and broken UTF-8 to the markup parser and compares the
 * results with expected values. A parsed string is flattened twice, once into its UTF-8 text and
 * once into one letter per character for its colour, so the two can be checked apart. Each markup
 * case starts from white, so a 'w' marks a character that no tag recoloured.
 */
#include "platform/sdl/TextMarkup.h"

#include <gtest/gtest.h>

#include <string>

namespace tilerise::sdl {
namespace {

constexpr Rgba8 White{255, 255, 255, 255};
constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};

// A colour outside the three constants gives '?', which no expected string contains, so a misread
// colour fails the comparison.
std::string Colors(const std::vector<StyledChar>& text) {
    std::string out;
    for (const auto& c : text)
        out += c.color == Red ? 'r' : c.color == Blue ? 'b' : c.color == White ? 'w' : '?';
    return out;
}

std::string Plain(const std::vector<StyledChar>& text) {
    std::string out;
    for (const auto& c : text) TextMarkup::AppendUtf8(c.codepoint, &out);
    return out;
}

TEST(TextMarkup, ColorTagsColourTheirTextAndNest) {
    struct Case {
        std::string input, plain, colors;
    };
    const Case cases[] = {
        {"a<color=#ff0000>bc</color>d", "abcd", "wrrw"},
        {"<color=red>x<color=blue>y</color>z</color>", "xyz", "rbr"},
        {"<COLOR=#FF0000FF>x</COLOR>", "x", "r"},
        {"<color=\"#f00\">x</color>", "x", "r"},
        // An unknown colour keeps the surrounding one; its closing tag still pops.
        {"<color=red>a<color=nosuch>b</color>c</color>", "abc", "rrr"},
        // What is not a tag stays as written.
        {"1 < 2 <color=red", "1 < 2 <color=red", "wwwwwwwwwwwwwwww"},
        {"</color>x", "x", "w"},
    };
    for (const Case& c : cases) {
        auto parsed = TextMarkup::Parse(c.input, White);
        EXPECT_EQ(Plain(parsed), c.plain) << c.input;
        EXPECT_EQ(Colors(parsed), c.colors) << c.input;
    }
}

TEST(TextMarkup, ParsesHexWithAlpha) {
    Rgba8 color;
    ASSERT_TRUE(TextMarkup::ParseColor("#10203040", &color));
    EXPECT_EQ(color, (Rgba8{0x10, 0x20, 0x30, 0x40}));
    // Hex is refused both for a wrong digit count, here five, and for letters beyond f.
    EXPECT_FALSE(TextMarkup::ParseColor("#12345", &color));
    EXPECT_FALSE(TextMarkup::ParseColor("#gggggg", &color));
}

TEST(TextMarkup, MalformedUtf8BecomesReplacementCharacters) {
    // A broken sequence gives one replacement character and consumes only its own bytes: 0xC3 is
    // cut short by '(', which must survive as itself.
    const std::u32string decoded = TextMarkup::DecodeUtf8("a\xC3(\xE2\x82\xF0\x9F\x98\x80\xC0\xAF");
    // A cut sequence, a truncated one, a valid emoji, an overlong encoding.
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xFFFD, U'(', 0xFFFD, 0x1F600, 0xFFFD}));
    std::string back;
    for (char32_t c : TextMarkup::DecodeUtf8("Ğş東ค")) TextMarkup::AppendUtf8(c, &back);
    EXPECT_EQ(back, "Ğş東ค");
}

}  // namespace
}  // namespace tilerise::sdl
