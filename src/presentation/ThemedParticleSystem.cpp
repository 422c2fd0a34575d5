/*
 * Copies the chosen theme's colour range to each particle system it was given, at construction and
 * on each SetTheme.
 */
#include "presentation/ThemedParticleSystem.h"

#include "presentation/ThemeManager.h"

namespace tilerise {

ThemedParticleSystem::ThemedParticleSystem(std::vector<ParticleColorRange*> pSystems,
                                           std::vector<ParticleSystemTheme> themes)
    : themes(std::move(themes)), pSystems_(std::move(pSystems)) {
    // Both members are filled by now. A virtual call made here runs this class's version, not one
    // from a derived class.
    SetTheme(ThemeManager::CurrentThemeType);
}

void ThemedParticleSystem::SetTheme(ThemeType themeType) {
    const ParticleSystemTheme* theme = CustomExtensions::TargetOrAny(themes, themeType, true);
    if (!theme) return;
    for (ParticleColorRange* range : pSystems_) {
        if (!range) continue;
        range->minColor = theme->minColor;
        range->maxColor = theme->maxColor;
    }
}

}  // namespace tilerise
