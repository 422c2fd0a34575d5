#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/LocalizedString.h"

namespace tilerise {

// The translation file: {"list": [{"original", "translations": [{"text", "lang"}],
// "showTranslations"}]}. Absent members take empty values.
struct LocalizationJSON {
    std::vector<LocalizedString> list;

    // Reads the file's text. A text that is not JSON, or whose root or "list" has the wrong
    // shape, yields nullopt with `error` naming the source and the field. An entry or a
    // translation with a member of the wrong type is left out (and named in `error`), so one
    // slip in the file does not cost every other text its translation.
    static std::optional<LocalizationJSON> Parse(std::string_view text, std::string_view sourceName,
                                                 std::string* error = nullptr);
    // Parse keeping only the translations into `language` (a name as `LanguageName` writes
    // it). The whole file is still checked: the entries and the faults named are Parse's.
    static std::optional<LocalizationJSON> ParseLanguage(std::string_view text,
                                                         std::string_view sourceName,
                                                         std::string_view language,
                                                         std::string* error = nullptr);

    // Parse of a file's contents; a missing file is an error like any other.
    static std::optional<LocalizationJSON> Load(const std::filesystem::path& path,
                                                std::string* error = nullptr);

    std::string Serialize() const;
};

}  // namespace tilerise
