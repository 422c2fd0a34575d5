/*
 * Gives a button or switch its haptic and, if a sound control exists at that moment, its click
 * sound, keeping both objects in vectors.
 */
#include "screens/ButtonFeedback.h"

#include "presentation/SoundControl.h"

namespace tilerise {

void ButtonFeedback::Attach(engine::ui::Button& button) {
    if (SoundControl::Instance) sounds_.emplace_back(button, *SoundControl::Instance);
    haptics_.emplace_back(button);
}

void ButtonFeedback::Attach(engine::ui::Toggle& toggle) {
    if (SoundControl::Instance) sounds_.emplace_back(toggle, *SoundControl::Instance);
    haptics_.emplace_back(toggle);
}

}  // namespace tilerise
