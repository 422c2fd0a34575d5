/*
 * Registers itself as UrlOpener::platform while it lives and passes addresses to SDL, logging a
 * warning on failure.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/Log.h"

namespace tilerise::sdl {

SdlUrlOpener::SdlUrlOpener() {
    UrlOpener::platform = this;
}

SdlUrlOpener::~SdlUrlOpener() {
    // An opener registered later keeps its place.
    if (UrlOpener::platform == this) UrlOpener::platform = nullptr;
}

void SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        engine::Log::Warning(std::string("Could not open the browser: ") + SDL_GetError());
}

}  // namespace tilerise::sdl
