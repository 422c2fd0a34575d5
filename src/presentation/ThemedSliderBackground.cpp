/*
 * Colours a timer bar's background by theme and frozen state; SetFrozen reapplies the current
 * theme so the switch shows at once.
 */
#include "presentation/ThemedSliderBackground.h"

#include "presentation/ThemeManager.h"

namespace tilerise {

void ThemedSliderBackground::SetTheme(ThemeType themeType) {
    const ImageTheme* theme = CustomExtensions::TargetOrAny(themes, themeType, true);
    if (theme) image_.color = isFrozen ? theme->frozenColor : theme->unfrozenColor;
}

void ThemedSliderBackground::SetFrozen(bool frozen) {
    isFrozen = frozen;
    SetTheme(ThemeManager::CurrentThemeType);
}

}  // namespace tilerise
