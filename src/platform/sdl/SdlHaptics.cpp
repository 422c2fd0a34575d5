/*
 * Rumbles a game controller for haptic moments, holding at most one controller and its haptic
 * handle at a time. The constructor starts SDL's subsystems and makes a first attempt to open a
 * controller. Each later moment goes through Play, which lets go of an unplugged controller, looks
 * for a new one, and then rumbles. The started_ flag gates all of this.
 */
#include "platform/sdl/SdlHaptics.h"

#include <algorithm>

#include "engine/Log.h"
#include "presentation/HapticPattern.h"

namespace tilerise::sdl {

SdlHaptics::SdlHaptics() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // A failure here is not fatal: later code asks SDL_WasInit and falls back to the controller's
    // own rumble.
    if (started_) SDL_InitSubSystem(SDL_INIT_HAPTIC);
    Open();
}

SdlHaptics::~SdlHaptics() {
    Close();
    if (started_) {
        if (SDL_WasInit(SDL_INIT_HAPTIC)) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlHaptics::Open() {
    if (!started_) return;
    joystickCount_ = SDL_NumJoysticks();
    for (int i = 0; i < joystickCount_ && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
    }
    if (!controller_) return;
    if (SDL_WasInit(SDL_INIT_HAPTIC)) {
        haptic_ = SDL_HapticOpenFromJoystick(SDL_GameControllerGetJoystick(controller_));
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            // A device that cannot do simple rumble is dropped, so Play takes the fallback.
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
    engine::Log::Info(
        std::string("Haptics through game controller: ") +
        (SDL_GameControllerName(controller_) ? SDL_GameControllerName(controller_) : "unnamed"));
}

void SdlHaptics::Close() {
    // The haptic handle was opened from the controller's joystick, so it goes first.
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    haptic_ = nullptr;
    controller_ = nullptr;
}

void SdlHaptics::Play(HapticMoment moment) {
    if (!started_) return;
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) Close();
    // Scanning again only when the joystick count has changed keeps moments without a controller
    // cheap.
    if (!controller_ && SDL_NumJoysticks() != joystickCount_) Open();
    if (!controller_) return;
    HapticPattern pattern = HapticPattern::For(moment);
    if (pattern.milliseconds <= 0) return;
    float strength = std::clamp(pattern.strength, 0.0f, 1.0f);
    if (haptic_ &&
        SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(pattern.milliseconds)) == 0) {
        return;
    }
    auto level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, level, level, static_cast<Uint32>(pattern.milliseconds));
}

}  // namespace tilerise::sdl
