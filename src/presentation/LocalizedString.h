#pragma once

#include <string>
#include <vector>

namespace tilerise {

// One translation of a source text; `lang` is a language name as `LanguageName` writes it.
struct Translation {
    std::string text;
    std::string lang;
    bool operator==(const Translation&) const = default;
};

// A source text and its translations, as one entry of the translation file.
struct LocalizedString {
    std::string original;
    std::vector<Translation> translations;
    bool showTranslations = false;  // an editor display flag; nothing reads it at run time
    bool operator==(const LocalizedString&) const = default;
};

}  // namespace tilerise
