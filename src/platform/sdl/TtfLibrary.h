#pragma once

#include <SDL_ttf.h>

#include <string>

namespace tilerise::sdl {

// The SDL2_ttf functions the text renderer draws with, from the library opened when the first
// text renderer is made. SDL2_ttf links HarfBuzz and GLib with theirs; opened on the fonts
// thread, they are loaded while the window opens instead of before the game's first line, and
// a start whose first frame takes its labels whole does not wait for them.
struct TtfLibrary {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_Linked_Version) LinkedVersion = nullptr;
    decltype(&TTF_GetFreeTypeVersion) GetFreeTypeVersion = nullptr;
    decltype(&TTF_GetHarfBuzzVersion) GetHarfBuzzVersion = nullptr;
    decltype(&TTF_OpenFontIndexDPI) OpenFontIndexDPI = nullptr;
    decltype(&TTF_OpenFontIndexDPIRW) OpenFontIndexDPIRW = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontStyle) SetFontStyle = nullptr;
    decltype(&TTF_SetFontSizeDPI) SetFontSizeDPI = nullptr;
    decltype(&TTF_SetFontScriptName) SetFontScriptName = nullptr;
    decltype(&TTF_SetFontDirection) SetFontDirection = nullptr;
    decltype(&TTF_FontAscent) FontAscent = nullptr;
    decltype(&TTF_FontHeight) FontHeight = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;

    // The library, opened on the first call; null when it cannot be had, with `error` saying
    // why.
    static const TtfLibrary* Get(std::string& error);
};

}  // namespace tilerise::sdl
