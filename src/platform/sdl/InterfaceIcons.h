#pragma once

#include <SDL.h>

#include <string_view>

namespace tilerise::sdl {

// The interface's small pictures, drawn in code in white so a node tints them: "icon.lock"
// (a padlock), "icon.tick", and the settings' "icon.sound", "icon.music", "icon.haptic", each
// also with ".off" (struck through). A new surface `pixels` square, or null for a name it does
// not know.
SDL_Surface* PaintInterfaceIcon(std::string_view name, int pixels);

}  // namespace tilerise::sdl
