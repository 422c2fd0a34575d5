#pragma once

#include <SDL.h>

#include <string_view>

namespace tilerise::sdl {

// The renderer a window gets, in one place so the start-up floor program takes the very path
// the game takes: accelerated (with vsync if asked) when there is a display, SDL's software
// renderer otherwise. With no display at all the only "accelerated" renderer is GL emulated on
// the CPU, slower to start and far larger than the software renderer; and offscreen there is
// nothing to show a picture on, so SDL need not start GL (tens of milliseconds) only to copy
// the software renderer's frames into a window no one sees. Null when neither can be made.
inline SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool software, bool vsync) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = driver && std::string_view(driver) == "offscreen";
    SDL_Renderer* renderer = nullptr;
    if (!software && !headless) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window, -1, flags);
    }
    if (!renderer) {
        if (headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

}  // namespace tilerise::sdl
