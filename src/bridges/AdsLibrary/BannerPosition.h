#pragma once

#include <cstdint>

namespace tilerise::AdsLibrary {

// Passed to the host as a 32-bit integer.
enum class BannerPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

}  // namespace tilerise::AdsLibrary
