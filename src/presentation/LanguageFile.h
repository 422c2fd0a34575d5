#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files.h"
#include "presentation/LocalizedString.h"

namespace tilerise {

// One language's part of the translation file, which the build writes for every language
// (tools/translations) so that a game reads its start language's texts from a file a 25th the
// size of the whole one. It holds what LocalizationJSON::ParseLanguage gives for the language,
// stamped with the size and a 64-bit digest of every byte of the translation file it was made
// from, and, when the build could vouch for it, that file's identity on the disk:
//   {"source": {"bytes": 388812, "digest": 9062262342185412861,
//               "file": {"device": 2049, "inode": 1311, "changed": 1798693120123456789}},
//    "language": "German", "list": [["CONTINUE", false, "WEITER"], ...]}
// where each entry is its original, its showTranslations and its texts in the language. The
// build writes one only for a translation file that reads without a fault, so a stamp that
// matches the file's text stands for the whole file having been checked.
//
// A game trusts the stamp without reading the translation file when it names that very file
// in the state the build read: same device, inode and size, and the same moment of the inode's
// last change. A modification time can be set back by hand and a copy can keep it, so a file
// changed within its size and time would pass a check of size and time; the change moment
// cannot be set back, and any write, copy over, rename or touch moves it. The build names the
// file only when it read it well after that moment (LanguageFileSource), so no later change
// can fall within the same tick of a coarse clock. Any other file is held to the digest of its
// every byte.
std::string LanguageFileName(std::string_view language);

// The translation file a language file is held to: its identity on the disk when it is a file
// there, and its text, asked for only when the stamp does not name that file.
struct LanguageSource {
    std::optional<engine::FileIdentity> file;
    std::function<std::string_view()> text;
};

// The identity the build may put in the stamp of the translation file `path` whose text it has
// read: the one it had before and after the reading, if the file's last change was at least
// two seconds before; otherwise none, and games check the digest.
std::optional<engine::FileIdentity> LanguageFileSource(const std::filesystem::path& path,
                                                       const engine::FileIdentity& before);

// The language file of `entries`, the translations into `language` of the translation file
// whose text is `source`, naming the file `file` when given.
std::string WriteLanguageFile(std::string_view source, std::string_view language,
                              const std::vector<LocalizedString>& entries,
                              const std::optional<engine::FileIdentity>& file = std::nullopt);

// The entries of a language file written for `language` from the translation file whose text
// is `source`. A text that is not such a file (cut short, damaged, of another shape), is for
// another language or was made from another translation file gives nullopt, with `why`
// saying which.
std::optional<std::vector<LocalizedString>> ReadLanguageFile(std::string_view text,
                                                             std::string_view source,
                                                             std::string_view language,
                                                             std::string* why = nullptr);
std::optional<std::vector<LocalizedString>> ReadLanguageFile(std::string_view text,
                                                             const LanguageSource& source,
                                                             std::string_view language,
                                                             std::string* why = nullptr);

}  // namespace tilerise
