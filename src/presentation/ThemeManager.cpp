/*
 * Keeps the theme in static members, so elements read it without a manager at hand.
 */
#include "presentation/ThemeManager.h"

namespace tilerise {

ThemeManager::ThemeManager() {
    Instance = this;
    CurrentThemeType = ThemeType::White;
}

ThemeManager::~ThemeManager() {
    // Another manager may have taken the slot since; only the registered one empties it.
    if (Instance == this) Instance = nullptr;
}

void ThemeManager::ChangeTheme(ThemeType themeType) {
    CurrentThemeType = themeType;
    // The new theme is stored before this, so listeners reading CurrentThemeType already see it.
    if (OnThemeChanged.SubscriberCount() > 0) OnThemeChanged.Raise(themeType);
}

std::optional<ThemeType> ThemeManager::NextOnThemeButton(ThemeType current) {
    switch (current) {
        case ThemeType::Black:
            return ThemeType::Red;
        case ThemeType::Red:
            return ThemeType::White;
        case ThemeType::White:
            return ThemeType::Black;
        case ThemeType::Brown:
        case ThemeType::Pink:
            break;
    }
    return std::nullopt;
}

}  // namespace tilerise
