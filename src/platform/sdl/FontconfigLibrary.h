#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

namespace tilerise::sdl {

// The fontconfig functions the font catalogue chooses its faces with, from the library opened
// the first time a choice has to be made. A start whose font choice comes from its cache file
// never needs fontconfig, nor loads it and what it links before the game's first line.
struct FontconfigLibrary {
    decltype(&FcCharSetAddChar) CharSetAddChar = nullptr;
    decltype(&FcCharSetCreate) CharSetCreate = nullptr;
    decltype(&FcCharSetDestroy) CharSetDestroy = nullptr;
    decltype(&FcCharSetFirstPage) CharSetFirstPage = nullptr;
    decltype(&FcCharSetHasChar) CharSetHasChar = nullptr;
    decltype(&FcCharSetNextPage) CharSetNextPage = nullptr;
    decltype(&FcConfigGetConfigDirs) ConfigGetConfigDirs = nullptr;
    decltype(&FcConfigGetConfigFiles) ConfigGetConfigFiles = nullptr;
    decltype(&FcConfigGetFontDirs) ConfigGetFontDirs = nullptr;
    decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
    decltype(&FcFontList) FontList = nullptr;
    decltype(&FcFontMatch) FontMatch = nullptr;
    decltype(&FcFontSetDestroy) FontSetDestroy = nullptr;
    decltype(&FcFontSort) FontSort = nullptr;
    decltype(&FcInit) Init = nullptr;
    decltype(&FcNameParse) NameParse = nullptr;
    decltype(&FcObjectSetBuild) ObjectSetBuild = nullptr;
    decltype(&FcObjectSetDestroy) ObjectSetDestroy = nullptr;
    decltype(&FcPatternAddCharSet) PatternAddCharSet = nullptr;
    decltype(&FcPatternCreate) PatternCreate = nullptr;
    decltype(&FcPatternDestroy) PatternDestroy = nullptr;
    decltype(&FcPatternGetCharSet) PatternGetCharSet = nullptr;
    decltype(&FcPatternGetInteger) PatternGetInteger = nullptr;
    decltype(&FcPatternGetString) PatternGetString = nullptr;
    decltype(&FcStrCmpIgnoreCase) StrCmpIgnoreCase = nullptr;
    decltype(&FcStrListDone) StrListDone = nullptr;
    decltype(&FcStrListNext) StrListNext = nullptr;

    // The library, opened on the first call; null when it cannot be had, with `error` saying
    // why.
    static const FontconfigLibrary* Get(std::string& error);
};

}  // namespace tilerise::sdl
