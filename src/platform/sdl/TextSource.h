#pragma once

#include <SDL.h>

#include <string_view>

#include "engine/ui/TextMeasurer.h"

namespace tilerise::sdl {

using engine::ui::TextAlign;

// Draws text into textures its owner keeps, and sizes it the same way. The drawing code takes
// this instead of the text renderer itself, so a benchmark or a test can draw without fonts.
class TextSource : public engine::ui::TextMeasurer {
  public:
    // One texture of the text set as `setting` says, its lines aligned within it; `<color=...>`
    // markup overrides `color`. Null (and a size of 0 x 0) for an empty text or without fonts.
    // The texture stays valid at least until the end of the frame.
    virtual SDL_Texture* Render(std::string_view utf8, const engine::ui::TextSetting& setting,
                                SDL_Color color, TextAlign align, int* width, int* height) = 0;
};

}  // namespace tilerise::sdl
