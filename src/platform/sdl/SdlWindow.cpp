/*
 * Creates a window together with its renderer and answers questions about their size. Create
 * returns either a complete object or null, so the other methods use both handles without checking
 * them. Sizes are asked of SDL on each call, not stored, so they follow a resize.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/Log.h"
#include "platform/sdl/RendererChoice.h"

namespace tilerise::sdl {

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options) {
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!self->window_) {
        engine::Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        // Returning null destroys self, whose destructor frees whatever was already made.
        return nullptr;
    }
    SDL_SetWindowMinimumSize(self->window_, 180, 240);

    self->renderer_ = CreateWindowRenderer(self->window_, options.software, options.vsync);
    if (!self->renderer_) {
        engine::Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer is asked what it really is, since the options are only a request.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(self->renderer_, &info);
    self->rendererName_ = info.name ? info.name : "";
    self->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    self->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    return self;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it is destroyed first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

int SdlWindow::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

float SdlWindow::PixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A window 540 points wide with 1080 pixels gives 2; a zero width gives 1 and avoids the
    // division.
    return w > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(w) : 1.0f;
}

SafeInsets SdlWindow::SafeArea(int pretendTop, int pretendBottom) const {
    const float ppp = PixelsPerPoint();
    return {static_cast<float>(pretendTop) * ppp, static_cast<float>(pretendBottom) * ppp};
}

void SdlWindow::ToggleFullscreen() {
    // The desktop flag includes SDL's plain fullscreen bit, so either kind of fullscreen counts
    // and is left.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace tilerise::sdl
