#pragma once

#include <SDL.h>

#include "presentation/HapticBridge.h"

namespace tilerise::sdl {

// Haptic moments on the desktop: a connected game controller rumbles, through SDL's haptic
// device when it has one and through the controller's own rumble otherwise; with no
// controller nothing happens. A controller plugged in later is picked up at the next moment.
class SdlHaptics : public HapticOutput {
  public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(HapticMoment moment) override;
    bool HasDevice() const { return controller_ != nullptr; }

  private:
    void Open();
    void Close();

    bool started_ = false;
    int joystickCount_ = -1;
    SDL_GameController* controller_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;
};

}  // namespace tilerise::sdl
