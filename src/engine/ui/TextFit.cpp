#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Label.h"

namespace engine::ui {

namespace {

bool Inside(TextExtent extent, TextExtent box) {
    return extent.width <= box.width && extent.height <= box.height;
}

// The largest size from `high` down to `low` at which the text fits: a text only grows with its
// size. Its extent grows about in proportion, so each try aims at the size that would just fill
// the box, judged from the smallest size seen not to fit, and the next one checks the size
// above it; a guess that narrows the range by less than half is followed by a halving, so no
// more sizes are tried than halving alone would. Every size tried opens the fonts at it and
// loads their glyphs. False when not even `low` fits.
bool LargestFitting(TextMeasurer& measurer, std::string_view utf8, TextSetting setting, int low,
                    int high, TextExtent box, TextFit& out) {
    auto measureAt = [&](int size) {
        setting.pixelSize = size;
        return measurer.Measure(utf8, setting);
    };
    TextExtent highExtent = measureAt(high);
    if (Inside(highExtent, box)) {
        out.setting = setting;
        out.extent = highExtent;
        return true;
    }
    // `fitting` fits (or is below `low`, nothing seen to fit yet) and `high` does not.
    int fitting = low - 1;
    TextExtent fittingExtent;
    bool halve = false;
    while (high - fitting > 1) {
        int size = fitting + (high - fitting) / 2;
        if (!halve && highExtent.width > 0 && highExtent.height > 0) {
            const double share = std::min(static_cast<double>(box.width) / highExtent.width,
                                          static_cast<double>(box.height) / highExtent.height);
            size = std::clamp(static_cast<int>(std::floor(high * share)), fitting + 1, high - 1);
        }
        const int before = high - fitting;
        const TextExtent extent = measureAt(size);
        if (Inside(extent, box)) {
            fitting = size;
            fittingExtent = extent;
        } else {
            high = size;
            highExtent = extent;
        }
        halve = !halve && (high - fitting) * 2 > before;
    }
    if (fitting < low) return false;
    setting.pixelSize = fitting;
    out.setting = setting;
    out.extent = fittingExtent;
    return true;
}

}  // namespace

TextFit FitText(TextMeasurer& measurer, std::string_view utf8, int pixelSize, int floorSize,
                bool bold, bool wrap, TextExtent box, float lineSpacing) {
    TextFit fit;
    floorSize = std::clamp(floorSize, 1, std::max(1, pixelSize));
    fit.setting = {pixelSize, bold, wrap ? std::max(1, box.width) : 0, 0, lineSpacing};
    if (utf8.empty() || pixelSize <= 0) return fit;

    TextSetting setting = fit.setting;
    if (LargestFitting(measurer, utf8, setting, floorSize, pixelSize, box, fit)) {
        fit.shrunk = fit.setting.pixelSize < pixelSize;
        return fit;
    }
    setting.pixelSize = floorSize;
    setting.wrapWidth = std::max(1, box.width);
    if (!wrap) {
        const TextExtent extent = measurer.Measure(utf8, setting);
        if (Inside(extent, box)) {
            fit.setting = setting;
            fit.extent = extent;
            fit.shrunk = floorSize < pixelSize;
            fit.wrapped = true;
            return fit;
        }
    }
    // As many lines as the box holds, the last one cut off.
    setting.maxLines = 1;
    const TextExtent oneLine = measurer.Measure(utf8, setting);
    int lines = oneLine.height > 0 ? std::max(1, box.height / oneLine.height) : 1;
    TextExtent extent = oneLine;
    for (; lines > 1; --lines) {
        setting.maxLines = lines;
        extent = measurer.Measure(utf8, setting);
        if (Inside(extent, box)) break;
    }
    if (lines == 1) {
        setting.maxLines = 1;
        extent = oneLine;
    }
    fit.setting = setting;
    fit.extent = extent;
    fit.shrunk = floorSize < pixelSize;
    fit.wrapped = !wrap && lines > 1;
    fit.shortened = true;
    fit.fits = Inside(extent, box);
    return fit;
}

int LabelFitter::PixelSize(const Label& label, float pixelsPerUnit) {
    return std::max(MinPixels, static_cast<int>(std::lround(label.fontSize * pixelsPerUnit)));
}

// The small addition keeps a product such as 199.9999, meant as 200, from being floored to 199.
TextExtent LabelFitter::Box(const Label& label, float pixelsPerUnit) {
    // Whole pixels: a text drawn into a fraction of a pixel more would still cross the edge.
    return {static_cast<int>(std::floor(label.rect.w * pixelsPerUnit + 1e-3f)),
            static_cast<int>(std::floor(label.rect.h * pixelsPerUnit + 1e-3f))};
}

const TextFit& LabelFitter::Fit(const Label& label, float pixelsPerUnit) {
    const int size = PixelSize(label, pixelsPerUnit);
    const int floorSize =
        std::max(std::min(size, MinPixels), static_cast<int>(std::lround(size * FloorShare)));
    const TextExtent box = Box(label, pixelsPerUnit);
    std::string key(measurer_.Language());
    key += '\x1f';
    key += std::to_string(size) + ',' + std::to_string(floorSize) + ',' +
           std::to_string(box.width) + 'x' + std::to_string(box.height) + (label.bold ? "b" : "") +
           (label.wrap ? "w" : "") + std::to_string(label.lineSpacing) + '\x1f';
    key += label.text;
    if (auto found = cache_.find(key); found != cache_.end()) return found->second;
    if (cache_.size() >= CacheLimit) cache_.clear();
    const TextFit fit = FitText(measurer_, label.text, size, floorSize, label.bold, label.wrap, box,
                                label.lineSpacing);
    return cache_.emplace(std::move(key), fit).first->second;
}

}  // namespace engine::ui
