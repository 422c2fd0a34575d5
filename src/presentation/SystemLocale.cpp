/*
 * Finds the user's locale name and maps such a name to a game language. The name comes from a
 * replaceable process-wide source, or from the environment when that source is empty.
 */
#include "presentation/SystemLocale.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace tilerise::SystemLocale {

namespace {

Source& CustomSource() {
    static Source source;
    return source;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string DesktopLocaleName() {
    // LANGUAGE holds a colon-separated priority list, so "uk:en" gives "uk". With ":en" the first
    // entry is empty and the search moves on to LC_ALL.
    if (const char* language = std::getenv("LANGUAGE"); language && *language) {
        std::string_view list(language);
        const std::string_view first = list.substr(0, list.find(':'));
        if (!first.empty()) return std::string(first);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

Language LanguageFromLocale(std::string_view locale) {
    // Drop the encoding and modifier ("zh_TW.UTF-8@euro"), then split the tags.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "zh-Hant-TW" becomes "zh", "hant", "tw". The <= lets an empty locale still produce one empty
    // part, which parts.front() below relies on.
    while (start <= locale.size()) {
        const std::size_t end = locale.find_first_of("_-", start);
        parts.push_back(Lower(locale.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string& lang = parts.front();
    if (lang == "zh") {
        // The first telling tag wins, so "zh_Hans_HK" is Simplified although "hk" alone means
        // Traditional. With no telling tag the answer is Simplified.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string& tag = parts[i];
            if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo")
                return Language::Chinese_Traditional;
            if (tag == "hans") return Language::Chinese_Simplified;
        }
        return Language::Chinese_Simplified;
    }
    if (lang == "nl") return Language::Dutch;
    if (lang == "fr") return Language::French;
    if (lang == "de") return Language::German;
    if (lang == "it") return Language::Italian;
    if (lang == "ja") return Language::Japanese;
    if (lang == "ko") return Language::Korean;
    if (lang == "pt") return Language::Portuguese;
    if (lang == "ru" || lang == "uk") return Language::Russian;
    if (lang == "es") return Language::Spanish;
    return Language::English;
}

void SetSource(Source source) {
    CustomSource() = std::move(source);
}

std::string CurrentLocaleName() {
    return CustomSource() ? CustomSource()() : DesktopLocaleName();
}

}  // namespace tilerise::SystemLocale
