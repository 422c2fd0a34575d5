#pragma once

#include <vector>

#include "engine/Log.h"
#include "presentation/ThemeType.h"

namespace tilerise {

// Base of every per-theme entry of a themed element.
struct ElementTheme {
    tilerise::ThemeType themeType = tilerise::ThemeType::White;
    tilerise::ThemeType ThemeType() const { return themeType; }
};

namespace CustomExtensions {

// The first entry for `target`; without one, the first entry of the list (logged when
// `debugIfNotTarget`); null for an empty list.
template <typename Entry>
const Entry* TargetOrAny(const std::vector<Entry>& themes, ThemeType target,
                         bool debugIfNotTarget) {
    if (themes.empty()) return nullptr;
    for (const Entry& entry : themes)
        if (entry.ThemeType() == target) return &entry;
    if (debugIfNotTarget) engine::Log::Error("Target theme not found!");
    return &themes.front();
}

}  // namespace CustomExtensions

}  // namespace tilerise
