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

}  // namespace tilerise::sdl
