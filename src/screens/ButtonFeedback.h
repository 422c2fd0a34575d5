#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "presentation/ButtonSound.h"
#include "presentation/HapticButton.h"

namespace tilerise {

// The click sound and the click haptic of every button and switch a screen builder makes,
// kept for as long as the builder lives. The sound comes from the game's sound control, if one
// exists when the button is made; the haptic moment finds the bridge at each click.
class ButtonFeedback {
  public:
    void Attach(engine::ui::Button& button);
    void Attach(engine::ui::Toggle& toggle);

  private:
    std::vector<ButtonSound> sounds_;
    std::vector<HapticButton> haptics_;
};

}  // namespace tilerise
