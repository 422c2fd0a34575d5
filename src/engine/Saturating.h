#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// Scores and counters stop at the ends of an int instead of wrapping round: a record near the
// top from a long career (or a damaged file) must never turn negative.
constexpr int Saturate(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : (value > hi ? hi : value));
}
constexpr int SaturatingAdd(int a, int b) {
    return Saturate(static_cast<std::int64_t>(a) + b);
}
constexpr int SaturatingMultiply(int a, int b) {
    return Saturate(static_cast<std::int64_t>(a) * b);
}

}  // namespace engine
