#pragma once

#include <memory>
#include <string>

#include "presentation/ScreenFit.h"

struct SDL_Window;
struct SDL_Renderer;

namespace tilerise::sdl {

struct WindowOptions {
    std::string title = "Tilerise";
    int width = 540;  // window points; the drawing uses the real pixel size
    int height = 960;
    bool software = false;  // skip the accelerated renderer
    bool vsync = true;
    bool hidden = false;
};

// The one portrait window and its renderer: accelerated with vsync when there is one, the
// software renderer otherwise (SDL's offscreen driver, CI, a machine without a GPU).
class SdlWindow {
  public:
    // Null, with the reason logged, when SDL can make neither window nor renderer.
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    bool VSync() const { return vsync_; }
    bool Software() const { return software_; }
    const std::string& RendererName() const { return rendererName_; }

    // The drawable size in real pixels (larger than the window on HiDPI screens).
    int PixelWidth() const;
    int PixelHeight() const;
    // Real pixels per window point, for mapping mouse positions.
    float PixelsPerPoint() const;

    // What the screen keeps at its top and bottom edges, in real pixels, with a pretend notch
    // of `pretendTop` and `pretendBottom` points. A desktop window has no notch of its own
    // (SDL 2 reports none), so without a pretend one the whole window is safe.
    SafeInsets SafeArea(int pretendTop, int pretendBottom) const;

    void ToggleFullscreen();

  private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
    std::string rendererName_;
};

}  // namespace tilerise::sdl
