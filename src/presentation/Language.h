#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tilerise {

// The languages of the translation file. The numbers are stored in the save record, so the
// order is fixed.
enum class Language {
    English = 0,
    French = 1,
    French_Canada = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Spanish_Latin_America = 6,
    Portuguese = 7,
    Portuguese_Brazil = 8,
    Chinese_Traditional = 9,
    Chinese_Simplified = 10,
    Danish = 11,
    Dutch = 12,
    Finnish = 13,
    Greek = 14,
    Indonesian = 15,
    Japanese = 16,
    Korean = 17,
    Malay = 18,
    Norwegian = 19,
    Russian = 20,
    Swedish = 21,
    Thai = 22,
    Turkish = 23,
    Vietnamese = 24,
};

inline constexpr int LanguageCount = 25;

// The names the translation file writes in its "lang" members.
inline constexpr std::array<std::string_view, LanguageCount> LanguageNames = {
    "English",
    "French",
    "French_Canada",
    "Italian",
    "German",
    "Spanish",
    "Spanish_Latin_America",
    "Portuguese",
    "Portuguese_Brazil",
    "Chinese_Traditional",
    "Chinese_Simplified",
    "Danish",
    "Dutch",
    "Finnish",
    "Greek",
    "Indonesian",
    "Japanese",
    "Korean",
    "Malay",
    "Norwegian",
    "Russian",
    "Swedish",
    "Thai",
    "Turkish",
    "Vietnamese",
};

constexpr std::string_view LanguageName(Language lang) {
    const int i = static_cast<int>(lang);
    return i >= 0 && i < LanguageCount ? LanguageNames[i] : std::string_view{};
}

constexpr std::optional<Language> LanguageFromName(std::string_view name) {
    for (int i = 0; i < LanguageCount; ++i)
        if (LanguageNames[i] == name) return static_cast<Language>(i);
    return std::nullopt;
}

// The ICU locale id used for case mapping in a language (Turkish dotted I, Greek accents).
std::string_view LanguageLocaleId(Language lang);

}  // namespace tilerise
