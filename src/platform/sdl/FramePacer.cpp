#include "platform/sdl/FramePacer.h"

#include <SDL.h>

namespace tilerise::sdl {

void FramePacer::Wait(bool vsync) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (!vsync && last_ != 0) {
        const double elapsed = static_cast<double>(now - last_) / frequency;
        if (elapsed < period_) {
            SDL_Delay(static_cast<Uint32>((period_ - elapsed) * 1000.0));
            // SDL_Delay may wake early; spin out the last part of a millisecond.
            while (static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency < period_) {
            }
        }
        last_ = SDL_GetPerformanceCounter();
        return;
    }
    last_ = now;
}

}  // namespace tilerise::sdl
