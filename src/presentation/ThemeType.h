/*
 * Lists the colour themes and converts between their values and names.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tilerise {

// The values index ThemeTypeNames, so both must keep the same order.
enum class ThemeType { Black = 0, Brown = 1, Pink = 2, Red = 3, White = 4 };

inline constexpr std::array<std::string_view, 5> ThemeTypeNames = {"Black", "Brown", "Pink", "Red",
                                                                   "White"};

constexpr std::string_view ThemeTypeName(ThemeType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 5 ? ThemeTypeNames[i] : std::string_view{};
}

// The match is exact: "Red" gives Red, "red" gives nullopt.
constexpr std::optional<ThemeType> ThemeTypeFromName(std::string_view name) {
    for (int i = 0; i < 5; ++i)
        if (ThemeTypeNames[i] == name) return static_cast<ThemeType>(i);
    return std::nullopt;
}

}  // namespace tilerise
