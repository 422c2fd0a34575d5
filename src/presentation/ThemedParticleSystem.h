#pragma once

#include <vector>

#include "presentation/ElementTheme.h"
#include "presentation/ParticleColorRange.h"
#include "presentation/ThemedElement.h"

namespace tilerise {

// Recolours one effect, or an effect with the effects below it when the owner passes them all
// (the children are collected by whoever builds the object). Applies the current theme as
// soon as it is made.
class ThemedParticleSystem : public ThemedElement {
  public:
    struct ParticleSystemTheme : ElementTheme {
        engine::Color minColor = engine::Color::White();
        engine::Color maxColor = engine::Color::White();
    };

    ThemedParticleSystem(std::vector<ParticleColorRange*> pSystems,
                         std::vector<ParticleSystemTheme> themes);

    std::vector<ParticleSystemTheme> themes;
    void SetTheme(ThemeType themeType) override;

  private:
    std::vector<ParticleColorRange*> pSystems_;
};

}  // namespace tilerise
