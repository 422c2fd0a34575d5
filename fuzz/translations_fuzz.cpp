// Feeds arbitrary bytes to the translation file reader and looks texts up in every language:
// nothing may crash, whatever loads must write and read back to the same entries, and one
// language read alone must be the whole file filtered to it, and the quick reader, where it does
// not give up, must give what the general reader gives.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "presentation/Local.h"
#include "presentation/LocalizationJson.h"
#include "presentation/LocalizationQuickRead.h"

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

    for (std::string_view language : {"", "German"}) {
        if (auto quick = tilerise::QuickReadLocalization(text, language)) {
            std::string error;
            auto general = tilerise::LocalizationJSON::ParseGeneral(text, "fuzz", language, &error);
            if (!general || !error.empty() || general->list != *quick) std::abort();
        }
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
