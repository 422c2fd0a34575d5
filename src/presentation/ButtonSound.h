#pragma once

#include "engine/Event.h"
#include "engine/ui/Button.h"

namespace tilerise {

class SoundControl;

// Gives a button the click sound for as long as this lives.
class ButtonSound {
  public:
    ButtonSound(engine::ui::Button& button, SoundControl& sound);

  private:
    engine::Subscription click_;
};

}  // namespace tilerise
