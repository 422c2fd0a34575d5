#pragma once

#include "engine/Event.h"
#include "engine/ui/Button.h"

namespace tilerise {

// Gives a button the click sound for as long as this lives.
class ButtonSound {
  public:
    explicit ButtonSound(engine::ui::Button& button);

  private:
    engine::Subscription click_;
};

}  // namespace tilerise
