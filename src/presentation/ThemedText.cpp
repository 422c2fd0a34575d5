/*
 * Writes the chosen theme's colour to the label, unless useColor is off.
 */
#include "presentation/ThemedText.h"

namespace tilerise {

void ThemedText::SetTheme(ThemeType themeType) {
    const TextTheme* theme = CustomExtensions::TargetOrAny(themes, themeType, true);
    if (theme && theme->useColor) text_.color = theme->color;
}

}  // namespace tilerise
