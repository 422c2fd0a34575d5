#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/ui/Node.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::ui {

// A text inside its node. The window measures and draws it, so it may carry colour markup; it
// is made smaller, broken into lines or cut off with "…" so it never crosses the node's edges.
class Label : public Node {
  public:
    explicit Label(std::string name, std::string text_ = {}, float fontSize_ = 48.0f)
        : Node(std::move(name), NodeKind::Label), text(std::move(text_)), fontSize(fontSize_) {}

    std::string text;
    float fontSize;  // interface units (pixels of the 1080-wide reference screen)
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    // Drawn in the bold face of each script.
    bool bold = false;
    // A paragraph: breaks into lines at the label's width before it is made smaller.
    bool wrap = false;
    // The distance between the lines of a paragraph, as a multiple of the font's own.
    float lineSpacing = 1.0f;
};

}  // namespace engine::ui
