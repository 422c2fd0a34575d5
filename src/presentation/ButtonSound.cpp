/*
 * Plays the click sound on every click of a button or toggle; the captured sound control must
 * outlive the subscription.
 */
#include "presentation/ButtonSound.h"

#include "presentation/SoundControl.h"

namespace tilerise {

ButtonSound::ButtonSound(engine::ui::Button& button, SoundControl& sound)
    : click_(button.OnClick.Subscribe([&sound] { sound.OnButtonClick(); })) {}

ButtonSound::ButtonSound(engine::ui::Toggle& toggle, SoundControl& sound)
    : click_(toggle.OnClick.Subscribe([&sound] { sound.OnButtonClick(); })) {}

}  // namespace tilerise
