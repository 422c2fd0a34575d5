/*
 * Checks how text is made to fit a box by shrinking, wrapping and cutting off, and that a label's
 * result is remembered. A fake measurer stands in for a font: its arithmetic is simple enough to
 * work out expected sizes by hand, and it counts its calls. That count shows both how many tries a
 * search took and whether a repeated label was answered without measuring again.
 */
#include "engine/ui/TextFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Label.h"

namespace engine::ui {
namespace {

// Every character is half the size wide and a line is the size high; words are split at
// spaces only, like a text renderer with no better rules.
class FakeMeasurer : public TextMeasurer {
  public:
    TextExtent Measure(std::string_view utf8, const TextSetting& s) override {
        ++calls;
        // Integer division, so neighbouring sizes can share a width: 16 and 17 px both give 8 a
        // character.
        const int charWidth = s.pixelSize / 2;
        // Starting with one line of width 0 gives an empty text the height of a line and leaves
        // max_element a non-empty range.
        std::vector<int> lines{0};
        if (s.wrapWidth <= 0) {
            lines[0] = static_cast<int>(utf8.size()) * charWidth;
        } else {
            size_t start = 0;
            while (start <= utf8.size()) {
                size_t end = utf8.find(' ', start);
                if (end == std::string_view::npos) end = utf8.size();
                const int word = static_cast<int>(end - start) * charWidth;
                int& line = lines.back();
                // A word joins a line together with the space before it. An empty line takes any
                // word, so one wider than the wrap width stays whole and sticks out instead of
                // leaving a blank line above it.
                if (line > 0 && line + charWidth + word > s.wrapWidth) {
                    // This may move the elements, so `line` must not be used afterwards; the next
                    // round fetches it again.
                    lines.push_back(word);
                } else {
                    line += (line > 0 ? charWidth : 0) + word;
                }
                start = end + 1;
            }
            // Lines past the limit are dropped and the last one kept is held to the wrap width, as
            // if its end had been cut. A limit of 0 means no limit.
            if (s.maxLines > 0 && static_cast<int>(lines.size()) > s.maxLines) {
                lines.resize(static_cast<size_t>(s.maxLines));
                lines.back() = std::min(lines.back(), s.wrapWidth);
            }
        }
        return {*std::max_element(lines.begin(), lines.end()),
                static_cast<int>(lines.size()) * s.pixelSize};
    }
    bool CanRender(std::string_view) override { return true; }
    // The view points into the member below, so assigning another language can invalidate a view
    // handed out earlier.
    std::string_view Language() const override { return language; }

    std::string language = "en";
    int calls = 0;
};

TEST(TextFit, ShrinksThenWrapsThenCutsOffAndAParagraphWrapsFirst) {
    struct Case {
        const char* what;
        const char* text;
        bool paragraph;
        TextExtent box;
        TextSetting set;    // size, bold, wrap width, lines
        const char* steps;  // what was done to it: s(hrunk), w(rapped), c(ut off), ! not fitting
    };
    // 20 px characters are 10 wide, a line 20 high; the floor is 12 px.
    const Case cases[] = {
        {"fits as it is", "SETTINGS", false, {100, 30}, {20, false, 0, 0}, ""},
        {"shrinks to the largest that fits", "SETTINGS", false, {64, 30}, {17, false, 0, 0}, "s"},
        {"wraps at the floor", "SETTINGS AND MORE", false, {60, 40}, {12, false, 60, 0}, "sw"},
        {"cuts off after the lines the box holds",
         "SETTINGS AND MORE AND MORE",
         false,
         {50, 25},
         {12, false, 50, 2},
         "swc"},
        {"a paragraph wraps before it shrinks",
         "ONE TWO THREE",
         true,
         {80, 60},
         {20, false, 80, 0},
         ""},
        {"a paragraph shrinks when wrapping is not enough",
         "ONE TWO THREE FOUR",
         true,
         {80, 50},
         {17, false, 80, 0},
         "s"},
        {"a box too low for one line", "SETTINGS", false, {200, 8}, {12, false, 200, 1}, "sc!"},
    };
    for (const Case& c : cases) {
        FakeMeasurer measurer;
        // Aims at 20 px with a floor of 12. In the second paragraph case 18 px still needs three
        // lines, 54 high against 50; at 17 px "THREE FOUR" is exactly 80 wide, which leaves two
        // lines, 34 high.
        const TextFit fit = FitText(measurer, c.text, 20, 12, false, c.paragraph, c.box);
        EXPECT_EQ(fit.setting, c.set)
            << c.what << ": set at " << fit.setting.pixelSize << " px, " << fit.setting.wrapWidth
            << " wide, " << fit.setting.maxLines << " lines";
        const std::string steps = c.steps;
        EXPECT_EQ(fit.shrunk, steps.find('s') != std::string::npos) << c.what;
        // A paragraph's own wrapping is not reported here, although its setting carries a wrap
        // width; the flag is for single-line text that had to be wrapped.
        EXPECT_EQ(fit.wrapped, steps.find('w') != std::string::npos) << c.what;
        EXPECT_EQ(fit.shortened, steps.find('c') != std::string::npos) << c.what;
        EXPECT_EQ(fit.fits, steps.find('!') == std::string::npos) << c.what;
        if (fit.fits) {
            EXPECT_LE(fit.extent.width, c.box.width) << c.what;
            EXPECT_LE(fit.extent.height, c.box.height) << c.what;
        }
        // Holds for the text that does not fit as well: one line is kept, 12 high in a box of 8.
        EXPECT_EQ(fit.extent, measurer.Measure(c.text, fit.setting)) << c.what;
    }
}

TEST(TextFit, TheSizeAimedAtIsTheLargestThatFitsInNoMoreTriesThanHalving) {
    // Characters of half the size, rounded down, make the width grow in steps, not in
    // proportion; the aim is off by a size or more and the search must still land on the
    // largest size that fits.
    const std::string text = "SETTINGS";
    // At the floor of 10 px the text is 8 x 5 = 40 wide, so widths below 40 cover the case where
    // no single line fits. Width 90 shows the rounding: 40 px gives 160, so proportion suggests
    // 22.5, yet 23 px is only 88 wide and fits if the height allows.
    for (int width = 20; width <= 200; ++width) {
        for (int height : {12, 19, 30}) {
            FakeMeasurer measurer;
            const TextExtent box{width, height};
            const TextFit fit = FitText(measurer, text, 40, 10, false, false, box);
            int largest = 0;
            // The slow reference answer: every size from the top down, stopping at the first that
            // fits on one line.
            for (int size = 40; size >= 10 && largest == 0; --size) {
                const TextExtent e = measurer.Measure(text, {size, false, 0, 0});
                if (e.width <= box.width && e.height <= box.height) largest = size;
            }
            const std::string where = "box " + std::to_string(width) + "x" + std::to_string(height);
            if (largest == 0) {
                // With no single-line answer, the fit may succeed only by wrapping.
                EXPECT_FALSE(fit.fits && fit.setting.wrapWidth == 0) << where;
                continue;
            }
            // The scan above used the same measurer, so the count is reset and the fit repeated to
            // count its own calls alone.
            measurer.calls = 0;
            FitText(measurer, text, 40, 10, false, false, box);
            EXPECT_EQ(fit.setting.pixelSize, largest) << where;
            EXPECT_EQ(fit.setting.wrapWidth, 0) << where;
            // The largest size, then halving 31 sizes: at most five more.
            EXPECT_LE(measurer.calls, 7) << where;
        }
    }
}

TEST(TextFit, ALabelIsMeasuredOncePerTextSizeAndLanguage) {
    FakeMeasurer measurer;
    LabelFitter fitter(measurer);
    Label label("label", "SETTINGS", 40.0f);
    label.rect = {0, 0, 120, 60};
    // Scale 0.5 turns the label into 20 px text in a box of 60 x 30. At 16 px it would be 64 wide;
    // at 15 px a character rounds down to 7 and the text takes 56.
    const TextFit first = fitter.Fit(label, 0.5f);
    EXPECT_EQ(first.setting.pixelSize, 15) << "20 pixels, shrunk to fit 60";
    const int calls = measurer.calls;
    fitter.Fit(label, 0.5f);
    EXPECT_EQ(measurer.calls, calls) << "the same label again is remembered";
    // The label object stays the same, so what is remembered has to depend on its text and not
    // just on which label it is.
    label.text = "SETTINGS!";
    fitter.Fit(label, 0.5f);
    EXPECT_GT(measurer.calls, calls);
    const int afterText = measurer.calls;
    measurer.language = "de";
    fitter.Fit(label, 0.5f);
    EXPECT_GT(measurer.calls, afterText) << "another language may measure otherwise";
}

}  // namespace
}  // namespace engine::ui
