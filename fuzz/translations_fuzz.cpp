// Feeds arbitrary bytes to the translation file reader and to the language file reader, and
// looks texts up in every language: nothing may crash, whatever loads must write and read back
// to the same entries, one language read alone must be the whole file filtered to it, and the
// language file the build would write from the bytes must give that language's entries back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "presentation/LanguageFile.h"
#include "presentation/Local.h"
#include "presentation/LocalizationJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto file = tilerise::LocalizationJSON::Parse(text, "fuzz");
    if (file) {
        auto again = tilerise::LocalizationJSON::Parse(file->Serialize(), "again");
        if (!again || again->list != file->list) std::abort();
    }
    // One language read alone is the whole file filtered to it.
    auto german = tilerise::LocalizationJSON::ParseLanguage(text, "fuzz", "German");
    if (german.has_value() != file.has_value()) std::abort();
    if (file) {
        for (tilerise::LocalizedString& entry : file->list)
            std::erase_if(entry.translations, [](const auto& t) { return t.lang != "German"; });
        if (german->list != file->list) std::abort();
    }

    // The language file written from the bytes serves them and no other text.
    if (german) {
        const std::string made = tilerise::WriteLanguageFile(text, "German", german->list);
        auto back = tilerise::ReadLanguageFile(made, text, "German");
        if (!back || *back != german->list) std::abort();
        if (tilerise::ReadLanguageFile(made, text + " ", "German")) std::abort();
        if (tilerise::ReadLanguageFile(made, text, "French")) std::abort();
    }
    // The bytes as a language file, made from an empty text (the stamp a fuzzer finds first):
    // what reads holds German texts only and writes back to the same entries.
    if (auto entries = tilerise::ReadLanguageFile(text, "", "German")) {
        for (const tilerise::LocalizedString& entry : *entries)
            for (const tilerise::Translation& t : entry.translations)
                if (t.lang != "German") std::abort();
        auto again = tilerise::ReadLanguageFile(tilerise::WriteLanguageFile("", "German", *entries),
                                                "", "German");
        if (!again || *again != *entries) std::abort();
    }

    tilerise::Local local;
    local.jsonData = text;
    local.debug = true;
    local.Init();
    for (int lang = 0; lang < tilerise::LanguageCount; ++lang) {
        const auto language = static_cast<tilerise::Language>(lang);
        tilerise::Local::Localize("GO", language, lang % 2 == 0);
        tilerise::Local::Localize(text.substr(0, 64), language, true);
    }
    return 0;
}
