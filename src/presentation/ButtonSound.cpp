#include "presentation/ButtonSound.h"

#include "presentation/SoundControl.h"

namespace tilerise {

ButtonSound::ButtonSound(engine::ui::Button& button)
    : click_(button.OnClick.Subscribe([] {
          if (SoundControl::Instance) SoundControl::Instance->OnButtonClick();
      })) {}

}  // namespace tilerise
