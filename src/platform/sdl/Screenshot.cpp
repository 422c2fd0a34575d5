#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace tilerise::sdl {

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        engine::Log::Error(std::string("Screenshot: no picture to read: ") + SDL_GetError());
        return false;
    }
    // Three bytes a pixel, as the PNG stores them: no conversion and no alpha to compress.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        engine::Log::Error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) {
        engine::Log::Error(std::string("Screenshot: could not read the pixels: ") + SDL_GetError());
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        engine::Log::Error("Screenshot: could not write " + path + ": " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace tilerise::sdl
