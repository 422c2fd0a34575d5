#pragma once

#include <optional>

#include "engine/ui/FadeGroup.h"

namespace tilerise {

// A fade group that eases its opacity toward a target each frame: the tutorial's overlay and
// each of its parts. Made faded out at once.
class FadeableCGroup {
  public:
    explicit FadeableCGroup(engine::ui::FadeGroup& group);
    virtual ~FadeableCGroup() = default;
    FadeableCGroup(const FadeableCGroup&) = delete;
    FadeableCGroup& operator=(const FadeableCGroup&) = delete;

    // The opacity moves toward the target by at most the current speed × dt.
    virtual void Update(float dt);
    // Speed (`speed` or the default), input flags off, target 0; at once when `instant`.
    virtual void FadeOut(bool instant, std::optional<float> speed = std::nullopt);
    // Speed (`speed` or the default), input flags on, target 1; at once when `instant`.
    virtual void FadeIn(bool instant, std::optional<float> speed = std::nullopt);
    void SetShown(bool show) {
        if (show)
            FadeIn(false);
        else
            FadeOut(false);
    }
    bool IsShowing() const { return targetAlpha == 1.0f; }
    // Done fading: a frame's step changes nothing.
    bool AtRest() const { return cGroup->alpha == targetAlpha; }

    float defaultFadeInSpeed = 1.0f;
    float defaultFadeOutSpeed = 1.0f;
    float targetAlpha = 0.0f;
    float currentFadeSpeed = 1.0f;
    engine::ui::FadeGroup* cGroup;
};

}  // namespace tilerise
