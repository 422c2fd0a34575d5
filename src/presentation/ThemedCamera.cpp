/*
 * Writes the chosen theme's colour to the camera background, unless that theme has useColor off.
 */
#include "presentation/ThemedCamera.h"

namespace tilerise {

void ThemedCamera::SetTheme(ThemeType themeType) {
    const CameraTheme* theme = CustomExtensions::TargetOrAny(themes, themeType, true);
    if (theme && theme->useColor) cam_.backgroundColor = theme->color;
}

}  // namespace tilerise
