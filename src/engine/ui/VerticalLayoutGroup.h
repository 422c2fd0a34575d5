#pragma once

#include "engine/ui/Node.h"

namespace engine::ui {

struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const Padding&) const = default;
};

// Stacks its active children from the top down inside its inner margins, each keeping its
// height and taking the inner width.
class VerticalLayoutGroup : public Node {
  public:
    explicit VerticalLayoutGroup(std::string name) : Node(std::move(name)) {}

    Padding padding;
    float spacing = 0.0f;

    void SetPadding(const Padding& newPadding) {
        padding = newPadding;
        Layout();
    }
    void Layout();
};

}  // namespace engine::ui
