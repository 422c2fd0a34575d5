/*
 * Opens fontconfig at run time and hands out one shared table of its functions. The first call to
 * Get opens the library and looks up the names; later calls only check the result and return the
 * same table, or the reason there is none.
 */
#include "platform/sdl/FontconfigLibrary.h"

#include "platform/loader/SharedLibrary.h"

namespace tilerise::sdl {

// Both statics are set up in order on the first call, the table from the open library. C++ makes
// other threads wait meanwhile, so the catalogue may call this from a thread of its own. A failed
// open is not tried again, and `error` is written only on failure.
const FontconfigLibrary* FontconfigLibrary::Get(std::string& error) {
    // Opened once and kept: fontconfig keeps its configuration for the life of the process.
    static platform::SharedLibrary library({"libfontconfig.so.1", "libfontconfig.so"});
    static const FontconfigLibrary functions = [] {
        FontconfigLibrary f;
        // The names are plain strings, so a misspelt one still compiles; a new function needs its
        // member in the struct and a line here.
        library.Bind("FcCharSetAddChar", f.CharSetAddChar);
        library.Bind("FcCharSetCreate", f.CharSetCreate);
        library.Bind("FcCharSetDestroy", f.CharSetDestroy);
        library.Bind("FcCharSetFirstPage", f.CharSetFirstPage);
        library.Bind("FcCharSetHasChar", f.CharSetHasChar);
        library.Bind("FcCharSetNextPage", f.CharSetNextPage);
        library.Bind("FcConfigGetConfigDirs", f.ConfigGetConfigDirs);
        library.Bind("FcConfigGetConfigFiles", f.ConfigGetConfigFiles);
        library.Bind("FcConfigGetFontDirs", f.ConfigGetFontDirs);
        library.Bind("FcConfigSubstitute", f.ConfigSubstitute);
        library.Bind("FcDefaultSubstitute", f.DefaultSubstitute);
        library.Bind("FcFontList", f.FontList);
        library.Bind("FcFontMatch", f.FontMatch);
        library.Bind("FcFontSetDestroy", f.FontSetDestroy);
        library.Bind("FcFontSort", f.FontSort);
        library.Bind("FcInit", f.Init);
        library.Bind("FcNameParse", f.NameParse);
        library.Bind("FcObjectSetBuild", f.ObjectSetBuild);
        library.Bind("FcObjectSetDestroy", f.ObjectSetDestroy);
        library.Bind("FcPatternAddCharSet", f.PatternAddCharSet);
        library.Bind("FcPatternCreate", f.PatternCreate);
        library.Bind("FcPatternDestroy", f.PatternDestroy);
        library.Bind("FcPatternGetCharSet", f.PatternGetCharSet);
        library.Bind("FcPatternGetInteger", f.PatternGetInteger);
        library.Bind("FcPatternGetString", f.PatternGetString);
        library.Bind("FcStrCmpIgnoreCase", f.StrCmpIgnoreCase);
        library.Bind("FcStrListDone", f.StrListDone);
        library.Bind("FcStrListNext", f.StrListNext);
        return f;
    }();
    if (!library.Ok()) {
        error = "fontconfig cannot be loaded: " + library.Error();
        return nullptr;
    }
    return &functions;
}

}  // namespace tilerise::sdl
