#pragma once

#include "engine/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace tilerise {

// Gives a button (or a switch) the click haptic moment for as long as this lives.
class HapticButton {
  public:
    explicit HapticButton(engine::ui::Button& button);
    explicit HapticButton(engine::ui::Toggle& toggle);

  private:
    engine::Subscription click_;
};

}  // namespace tilerise
