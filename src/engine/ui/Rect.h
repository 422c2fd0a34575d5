#pragma once

#include "engine/Vec2.h"

namespace engine::ui {

// An axis-aligned rectangle in interface units; y grows upward like screen pixels.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr bool operator==(const Rect&) const = default;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Rect Offset(Vec2 by) const { return {x + by.x, y + by.y, w, h}; }
};

}  // namespace engine::ui
