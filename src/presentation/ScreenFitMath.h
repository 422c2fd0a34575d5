#pragma once

#include <cmath>

namespace tilerise::ScreenFitMath {

// Screen width over height; 1 for a screen without height.
inline float AspectRatio(int pixelWidth, int pixelHeight) {
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight)
                           : 1.0f;
}

// Nearest whole number with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever
// the floating-point rounding mode is.
inline float RoundHalfEven(float value) {
    float below = std::floor(value);
    float rest = value - below;
    if (rest > 0.5f) return below + 1.0f;
    if (rest < 0.5f) return below;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

inline float TruncateTowardZero(float value) {
    return std::trunc(value);
}

}  // namespace tilerise::ScreenFitMath
