#pragma once

#include <algorithm>
#include <cmath>

#include <string_view>

namespace engine::ui {

enum class TextAlign { Left, Center, Right };

// How a text is set: its size and weight, and the width its lines break at.
struct TextSetting {
    int pixelSize = 0;
    bool bold = false;
    // Above 0 the text breaks into lines at most this many pixels wide, at the places the
    // language allows; 0 keeps each paragraph on one line.
    int wrapWidth = 0;
    // Above 0 (with a wrap width) the text stops after this many lines, the last one ending
    // in "…" within the wrap width.
    int maxLines = 0;
    // The distance from one line to the next, as a multiple of the font's own.
    float lineSpacing = 1.0f;

    bool operator==(const TextSetting&) const = default;
};

// How far down line `index` of a text starts, and the height of a text of `lines` lines, when
// each line is `lineHeight` pixels high and they stand `spacing` line heights apart.
inline int LineTop(int index, int lineHeight, float spacing) {
    return static_cast<int>(std::lround(static_cast<float>(index) * static_cast<float>(lineHeight) *
                                        std::max(spacing, 0.0f)));
}
inline int BlockHeight(int lines, int lineHeight, float spacing) {
    return lines > 0 ? LineTop(lines - 1, lineHeight, spacing) + lineHeight : 0;
}

struct TextExtent {
    int width = 0;
    int height = 0;

    bool operator==(const TextExtent&) const = default;
};

// Sizes text exactly as the window will draw it, so the interface can decide how a label fits
// its node without drawing it (tests and the scenario runner decide the same way). The
// window's text renderer implements it.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;

    // The size in pixels of the whole text, every line included ("\n" starts a new one).
    virtual TextExtent Measure(std::string_view utf8, const TextSetting& setting) = 0;
    // Whether every character of the text has a glyph in an installed font.
    virtual bool CanRender(std::string_view utf8) = 0;
    // The language the texts are set in; the same text may measure differently in another
    // (fonts, line breaks).
    virtual std::string_view Language() const = 0;
};

}  // namespace engine::ui
