#pragma once

#include "engine/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace tilerise {

class SoundControl;

// Gives a button (or a switch) the click sound for as long as this lives.
class ButtonSound {
  public:
    ButtonSound(engine::ui::Button& button, SoundControl& sound);
    ButtonSound(engine::ui::Toggle& toggle, SoundControl& sound);

  private:
    engine::Subscription click_;
};

}  // namespace tilerise
