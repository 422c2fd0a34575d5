/*
 * Applies the chosen theme's colour and sprite to the image, each under its own switch.
 */
#include "presentation/ThemedImage.h"

namespace tilerise {

void ThemedImage::SetTheme(ThemeType themeType) {
    const ImageTheme* theme = CustomExtensions::TargetOrAny(themes, themeType, true);
    if (!theme) return;
    if (theme->useColor) image_.color = theme->color;
    if (theme->useSprite) image_.sprite = theme->sprite;
}

}  // namespace tilerise
