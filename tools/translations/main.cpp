// Writes each language's part of the translation file into a folder of its own
// (presentation/LanguageFile.h), for a game to read its start language from:
//   tilerise-translations FILE FOLDER
// A file with a fault gets no language files: the build stops on it, naming every fault, and
// a game finds the language files made from another text and reads the whole file instead.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/Files.h"
#include "presentation/Language.h"
#include "presentation/LanguageFile.h"
#include "presentation/LocalizationJson.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tilerise-translations FILE FOLDER\n";
        return 2;
    }
    const std::string path = argv[1];
    const std::filesystem::path folder = argv[2];
    std::string error;
    const auto before = engine::IdentifyFile(path);
    const auto text = engine::ReadFile(path, &error);
    if (!text) {
        std::cerr << path << ": " << error << "\n";
        return 1;
    }
    if (!tilerise::LocalizationJSON::Parse(*text, path, &error) || !error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    // Nothing here needs to outlive a power cut; each file is still replaced whole, so a game
    // started meanwhile reads the old one or the new one.
    engine::SetDurableWrites(false);
    std::filesystem::create_directories(folder);
    // A game that finds the file as it was read here need not read it again.
    const auto file = before ? tilerise::LanguageFileSource(path, *before) : std::nullopt;
    for (std::string_view language : tilerise::LanguageNames) {
        const auto entries = tilerise::LocalizationJSON::ParseLanguage(*text, path, language);
        const std::string made = tilerise::WriteLanguageFile(*text, language, entries->list, file);
        if (!engine::WriteFileAtomic(folder / tilerise::LanguageFileName(language), made, &error)) {
            std::cerr << error << "\n";
            return 1;
        }
    }
    return 0;
}
