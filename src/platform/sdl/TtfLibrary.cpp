/*
 * Loads SDL2_ttf at run time and gives its callers one shared table of its functions, filled by
 * the first call to `Get`.
 */
#include "platform/sdl/TtfLibrary.h"

#include "platform/loader/SharedLibrary.h"

namespace tilerise::sdl {

// Threads may race to the first call: C++ initializes each local static once, and the others wait
// for it.
const TtfLibrary* TtfLibrary::Get(std::string& error) {
    // Opened once and kept: fonts opened through it live as long as their renderers.
    static platform::SharedLibrary library({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
    // Comes after `library` because the binding goes through it; being static, `library` needs no
    // capture.
    static const TtfLibrary functions = [] {
        TtfLibrary f;
        library.Bind("TTF_Init", f.Init);
        library.Bind("TTF_Quit", f.Quit);
        library.Bind("TTF_Linked_Version", f.LinkedVersion);
        library.Bind("TTF_GetFreeTypeVersion", f.GetFreeTypeVersion);
        library.Bind("TTF_GetHarfBuzzVersion", f.GetHarfBuzzVersion);
        library.Bind("TTF_OpenFontIndexDPI", f.OpenFontIndexDPI);
        library.Bind("TTF_OpenFontIndexDPIRW", f.OpenFontIndexDPIRW);
        library.Bind("TTF_CloseFont", f.CloseFont);
        library.Bind("TTF_SetFontStyle", f.SetFontStyle);
        library.Bind("TTF_SetFontSizeDPI", f.SetFontSizeDPI);
        library.Bind("TTF_SetFontScriptName", f.SetFontScriptName);
        library.Bind("TTF_SetFontDirection", f.SetFontDirection);
        library.Bind("TTF_FontAscent", f.FontAscent);
        library.Bind("TTF_FontHeight", f.FontHeight);
        library.Bind("TTF_SizeUTF8", f.SizeUTF8);
        library.Bind("TTF_RenderUTF8_Blended", f.RenderUTF8_Blended);
        return f;
    }();
    // Tested on each call, outside the one-time setup, so callers after a failed load also get
    // null and the message.
    if (!library.Ok()) {
        error = "SDL2_ttf cannot be loaded: " + library.Error();
        return nullptr;
    }
    // `error` keeps its old content here; the table is static, so callers must not delete it.
    return &functions;
}

}  // namespace tilerise::sdl
