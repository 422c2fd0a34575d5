/*
 * Applies the chosen theme's colour and sprite to a world sprite, each under its own switch.
 */
#include "presentation/ThemedSpriteRenderer.h"

#include "presentation/ThemeManager.h"

namespace tilerise {

ThemedSpriteRenderer::ThemedSpriteRenderer(SpriteRenderer& sr,
                                           std::vector<SpriteRendererTheme> themes)
    : themes(std::move(themes)), sr_(sr) {
    // Must stay in the body, after `themes` and `sr_` are set, since SetTheme reads both.
    SetTheme(ThemeManager::CurrentThemeType);
}

void ThemedSpriteRenderer::SetTheme(ThemeType themeType) {
    const SpriteRendererTheme* theme = CustomExtensions::TargetOrAny(themes, themeType, true);
    if (!theme) return;
    if (theme->useColor) sr_.color = theme->color;
    if (theme->useSprite) sr_.sprite = theme->sprite;
}

}  // namespace tilerise
