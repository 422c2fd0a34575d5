#pragma once

#include <string>

struct SDL_Renderer;

namespace tilerise::sdl {

// Saves what the renderer holds now (call before presenting) as a PNG; false, logged, when
// the pixels cannot be read or the file cannot be written.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace tilerise::sdl
