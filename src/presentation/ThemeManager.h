#pragma once

#include <optional>

#include "engine/Event.h"
#include "presentation/ThemeType.h"

namespace tilerise {

// Holds the current colour theme and announces changes. The theme is never stored: each run
// of the app starts in White when the manager is created.
class ThemeManager {
  public:
    ThemeManager();
    ~ThemeManager();
    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;

    static inline ThemeManager* Instance = nullptr;
    static inline ThemeType CurrentThemeType = ThemeType::White;
    static inline engine::Event<ThemeType> OnThemeChanged;

    // Sets the theme and tells every listener, also when the theme does not change.
    static void ChangeTheme(ThemeType themeType);

    // The HUD theme button's cycle, Black to Red to White to Black; Brown and Pink are not on
    // it, so from them the button changes nothing.
    static std::optional<ThemeType> NextOnThemeButton(ThemeType current);
};

}  // namespace tilerise
