#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace tilerise::sdl {

// Renders a line of text to a cached texture the text renderer owns; null when it cannot.
// The drawing code takes this instead of the text renderer itself so a benchmark or a test
// can draw without fonts.
using TextSource = std::function<SDL_Texture*(const std::string& utf8, int pixelSize,
                                              SDL_Color color, int* width, int* height)>;

// The same, broken into lines of at most `wrapWidth` pixels and aligned within them (0 left,
// 1 centre, 2 right).
using WrappedTextSource =
    std::function<SDL_Texture*(const std::string& utf8, int pixelSize, SDL_Color color,
                               int wrapWidth, int align, int* width, int* height)>;

}  // namespace tilerise::sdl
