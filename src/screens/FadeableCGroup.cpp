/*
 * Sets fade targets and input flags at once, while Update moves the opacity there over the
 * following frames.
 */
#include "screens/FadeableCGroup.h"

namespace tilerise {

FadeableCGroup::FadeableCGroup(engine::ui::FadeGroup& group) : cGroup(&group) {
    // The creation hook: nothing shows until a script fades it in.
    FadeableCGroup::FadeOut(true);
}

void FadeableCGroup::Update(float dt) {
    // At speed 1 a full fade takes one second.
    cGroup->FadeTowards(targetAlpha, currentFadeSpeed, dt);
}

void FadeableCGroup::FadeOut(bool instant, std::optional<float> speed) {
    currentFadeSpeed = speed.value_or(defaultFadeOutSpeed);
    // Input is cut as the fade begins, so a group still fading out takes no presses.
    cGroup->blocksInput = false;
    cGroup->interactable = false;
    targetAlpha = 0.0f;
    if (instant) cGroup->alpha = 0.0f;
}

void FadeableCGroup::FadeIn(bool instant, std::optional<float> speed) {
    currentFadeSpeed = speed.value_or(defaultFadeInSpeed);
    cGroup->blocksInput = true;
    cGroup->interactable = true;
    targetAlpha = 1.0f;
    if (instant) cGroup->alpha = 1.0f;
}

}  // namespace tilerise
