#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/ui/Node.h"

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical };

// A tinted picture; `sprite` names procedural art the window makes ("" is a rounded panel).
// fillAmount below 1 shows only that share of it, from the left or from the bottom.
class Image : public Node {
  public:
    explicit Image(std::string name, std::string sprite_ = {})
        : Node(std::move(name), NodeKind::Image), sprite(std::move(sprite_)) {}

    std::string sprite;
    Color color = Color::White();
    float cornerRadius = 0.0f;  // interface units, for the plain panel
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
};

}  // namespace engine::ui
