#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/TextMeasurer.h"

namespace engine::ui {

class Label;

// How a label's text is set so that it stays inside its node.
struct TextFit {
    TextSetting setting;
    TextExtent extent;
    // Smaller than the label's own size.
    bool shrunk = false;
    // Broken into lines although the label is a single line.
    bool wrapped = false;
    // Cut off with "…".
    bool shortened = false;
    // False only when not even one line at the smallest size fits the node.
    bool fits = true;
};

// Fits a text into a box: first on one line at the largest size from `pixelSize` down to
// `floorSize`; then broken into lines at the floor size; last, cut off with "…" after as many
// lines as the box holds. A text that wraps by design (a paragraph) is broken into lines first
// and only then made smaller. Sizes and the box are in pixels; the lines stand `lineSpacing`
// line heights apart.
TextFit FitText(TextMeasurer& measurer, std::string_view utf8, int pixelSize, int floorSize,
                bool bold, bool wrap, TextExtent box, float lineSpacing = 1.0f);

// Fits labels to their nodes and remembers the answers, since the same labels are drawn every
// frame.
class LabelFitter {
  public:
    // A label never shrinks below this share of its size.
    static constexpr float FloorShare = 0.6f;
    // Nor below this many pixels, however small the window.
    static constexpr int MinPixels = 8;
    static constexpr std::size_t CacheLimit = 4096;

    explicit LabelFitter(TextMeasurer& measurer) : measurer_(measurer) {}

    // The label's size and box in pixels at `pixelsPerUnit` screen pixels per interface unit.
    static int PixelSize(const Label& label, float pixelsPerUnit);
    static TextExtent Box(const Label& label, float pixelsPerUnit);

    const TextFit& Fit(const Label& label, float pixelsPerUnit);
    TextMeasurer& Measurer() { return measurer_; }

  private:
    TextMeasurer& measurer_;
    std::unordered_map<std::string, TextFit> cache_;
};

}  // namespace engine::ui
