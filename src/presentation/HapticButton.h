#pragma once

#include "engine/Event.h"
#include "engine/ui/Button.h"

namespace tilerise {

// Gives a button the click haptic moment for as long as this lives.
class HapticButton {
  public:
    explicit HapticButton(engine::ui::Button& button);

  private:
    engine::Subscription click_;
};

}  // namespace tilerise
