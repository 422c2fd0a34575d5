/*
 * Turns each active child's height into a full rect by moving a top edge downwards.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

void VerticalLayoutGroup::Layout() {
    float top = rect.h - static_cast<float>(padding.top);
    const float width = rect.w - static_cast<float>(padding.left + padding.right);
    for (const auto& child : Children()) {
        if (!child->active) continue;
        const float h = child->rect.h;
        // With rect.h 100, padding.top 10, spacing 5 and two heights of 20, y becomes 70, then 45.
        child->rect = {static_cast<float>(padding.left), top - h, width, h};
        top -= h + spacing;
    }
}

}  // namespace engine::ui
