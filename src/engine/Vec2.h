/*
 * Value types for 2D points and offsets in float and int, with a scalar step function beside them.
 * Both MoveTowards versions return the target itself once it is within reach, so a caller can test
 * arrival with exact equality, as FadeGroup::FadeTowards does.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Moves `from` toward `to` by at most maxStep, never overshooting.
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
        const Vec2 d = to - from;
        const float len = d.Length();
        // With a negative maxStep the first test fails even at length 0; the second then keeps the
        // division below from dividing by zero.
        if (len <= maxStep || len == 0.0f) return to;
        // From (0, 0) to (3, 4) with maxStep 2, len is 5 and the factor 0.4, giving (1.2, 1.6).
        return from + d * (maxStep / len);
    }
};

struct Vec2i {
    int x = 0;
    int y = 0;
    constexpr Vec2i() = default;
    constexpr Vec2i(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vec2i&) const = default;
};

inline float MoveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

}  // namespace engine
