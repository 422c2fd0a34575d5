/*
 * Plain RGBA colours as float components, with constants and a conversion from 8-bit channels.
 */
#pragma once

#include <cstdint>

namespace engine {

// RGBA with components from 0 to 1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color FromRgb8(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                    std::uint8_t a = 255) {
        // Maps 0 to 0, 51 to about 0.2 and 255 to 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

}  // namespace engine
