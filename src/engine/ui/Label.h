#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/ui/Node.h"

namespace engine::ui {

enum class TextAlign { Left, Center, Right };

// A line of text; the window measures and draws it, so it may carry colour markup.
class Label : public Node {
  public:
    explicit Label(std::string name, std::string text_ = {}, float fontSize_ = 48.0f)
        : Node(std::move(name), NodeKind::Label), text(std::move(text_)), fontSize(fontSize_) {}

    std::string text;
    float fontSize;  // interface units (pixels of the 1080-wide reference screen)
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Long texts break into lines at the label's width.
    bool wrap = false;
};

}  // namespace engine::ui
