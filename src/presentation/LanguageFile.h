#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/LocalizedString.h"

namespace tilerise {

// One language's part of the translation file, which the build writes for every language
// (tools/translations) so that a game reads its start language's texts from a file a 25th the
// size of the whole one. It holds what LocalizationJSON::ParseLanguage gives for the language,
// stamped with the size and a 64-bit digest of every byte of the translation file it was made
// from:
//   {"source": {"bytes": 388812, "digest": 9062262342185412861}, "language": "German",
//    "list": [["CONTINUE", false, "WEITER"], ...]}
// where each entry is its original, its showTranslations and its texts in the language. The
// build writes one only for a translation file that reads without a fault, so a stamp that
// matches the file's text stands for the whole file having been checked. The stamp is of the
// text, not of the file's size and time: a file changed with both kept (a copy that keeps
// times, a checkout within the same second) must not pass, so every start reads every byte.
std::string LanguageFileName(std::string_view language);

// The language file of `entries`, the translations into `language` of the translation file
// whose text is `source`.
std::string WriteLanguageFile(std::string_view source, std::string_view language,
                              const std::vector<LocalizedString>& entries);

// The entries of a language file written for `language` from the translation file whose text
// is `source`. A text that is not such a file (cut short, damaged, of another shape), is for
// another language or was made from another translation file gives nullopt, with `why`
// saying which.
std::optional<std::vector<LocalizedString>> ReadLanguageFile(std::string_view text,
                                                             std::string_view source,
                                                             std::string_view language,
                                                             std::string* why = nullptr);

}  // namespace tilerise
