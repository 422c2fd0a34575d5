#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Color.h"

// Small tools for pictures painted pixel by pixel from signed distances: a shape's distance
// in pixels (negative inside) becomes coverage with a one-pixel soft edge.
namespace tilerise::sdl::painting {

inline Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A straight (not premultiplied) RGBA colour as an ARGB pixel.
inline Uint32 Pack(const engine::Color& c) {
    return (Uint32(Byte(c.a)) << 24) | (Uint32(Byte(c.r)) << 16) | (Uint32(Byte(c.g)) << 8) |
           Uint32(Byte(c.b));
}

// Fills a fresh ARGB surface pixel by pixel; `shade` returns straight (not premultiplied) RGBA
// 0..1 for the pixel centre it is given.
template <typename Shade>
SDL_Surface* Paint(int w, int h, Shade shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = Pack(shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
    return s;
}

// Whether every pixel of an ARGB surface is opaque.
inline bool Opaque(const SDL_Surface* s) {
    if (!s) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

// A rounded box's distance in two steps, for pictures that work out each row's and each
// column's share once: the first along one axis, the second from both.
inline float RoundedBoxAxis(float p, float half, float radius) {
    return std::fabs(p) - half + radius;
}
inline float RoundedBoxFromAxes(float qx, float qy, float radius) {
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance from a point to a rounded box centred at the origin.
inline float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    return RoundedBoxFromAxes(RoundedBoxAxis(px, halfW, radius), RoundedBoxAxis(py, halfH, radius),
                              radius);
}

// Distance from a point to the segment from a to b.
inline float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - ax - vx * t, py - ay - vy * t);
}

// Coverage of a shape from its signed distance.
inline float Cover(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

inline engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Paints `top` over `base` by `share`.
inline engine::Color Over(const engine::Color& base, const engine::Color& top, float share) {
    const float a = top.a * share;
    const float outA = a + base.a * (1.0f - a);
    if (outA <= 0.0f) return {0, 0, 0, 0};
    auto ch = [&](float t, float b) { return (t * a + b * base.a * (1.0f - a)) / outA; };
    return {ch(top.r, base.r), ch(top.g, base.g), ch(top.b, base.b), outA};
}

}  // namespace tilerise::sdl::painting
