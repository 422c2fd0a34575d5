#include "presentation/TextCase.h"

#include <cstdint>
#include <unordered_map>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace tilerise {

std::string_view LanguageLocaleId(Language lang) {
    switch (lang) {
        case Language::English:
            return "en";
        case Language::French:
            return "fr";
        case Language::French_Canada:
            return "fr_CA";
        case Language::Italian:
            return "it";
        case Language::German:
            return "de";
        case Language::Spanish:
            return "es";
        case Language::Spanish_Latin_America:
            return "es_419";
        case Language::Portuguese:
            return "pt_PT";
        case Language::Portuguese_Brazil:
            return "pt_BR";
        case Language::Chinese_Traditional:
            return "zh_Hant";
        case Language::Chinese_Simplified:
            return "zh_Hans";
        case Language::Danish:
            return "da";
        case Language::Dutch:
            return "nl";
        case Language::Finnish:
            return "fi";
        case Language::Greek:
            return "el";
        case Language::Indonesian:
            return "id";
        case Language::Japanese:
            return "ja";
        case Language::Korean:
            return "ko";
        case Language::Malay:
            return "ms";
        case Language::Norwegian:
            return "nb";
        case Language::Russian:
            return "ru";
        case Language::Swedish:
            return "sv";
        case Language::Thai:
            return "th";
        case Language::Turkish:
            return "tr";
        case Language::Vietnamese:
            return "vi";
    }
    return "";
}

namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Rebuilds the text with each white-space run replaced by `separator` (which may be empty).
icu::UnicodeString ReplaceWhitespaceRuns(const icu::UnicodeString& text,
                                         const icu::UnicodeString& separator) {
    // The part before the first white space is kept as it is, and most texts (a word, a line
    // of Chinese) are all of it.
    int32_t first = 0;
    while (first < text.length() && !u_isUWhiteSpace(text.char32At(first)))
        first = text.moveIndex32(first, 1);
    if (first == text.length()) return text;
    icu::UnicodeString out(text, 0, first);
    bool inRun = false;
    for (int32_t i = first; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        if (u_isUWhiteSpace(c)) {
            if (!inRun) out.append(separator);
            inRun = true;
        } else {
            out.append(c);
            inRun = false;
        }
    }
    return out;
}

// Plain ASCII needs none of the Unicode tables: its white space is tab to carriage return and
// the space, and lower case only moves A to Z. Every text the HUD sets per score is so.
bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return text.size() <= static_cast<std::size_t>(INT32_MAX);
}

bool IsAsciiWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

namespace TextCase {

std::string NormalizedKey(std::string_view text) {
    if (IsAscii(text)) {
        std::string key;
        key.reserve(text.size());
        for (const char c : text)
            if (!IsAsciiWhiteSpace(c))
                key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        return key;
    }
    // The same few texts (a mission's description on every change of its count) are looked up
    // again and again; the key of each is kept, per thread, as the balance tool plays games side
    // by side.
    thread_local std::unordered_map<std::string, std::string> keys;
    if (const auto found = keys.find(std::string(text)); found != keys.end()) return found->second;
    icu::UnicodeString s = FromUtf8(text);
    s.toLower(icu::Locale::getRoot());
    std::string key = ToUtf8(ReplaceWhitespaceRuns(s, icu::UnicodeString()));
    if (keys.size() >= 512) keys.clear();
    keys.emplace(text, key);
    return key;
}

std::string CollapseWhitespace(std::string_view text) {
    if (IsAscii(text)) {
        std::string out;
        out.reserve(text.size());
        bool inRun = false;
        for (const char c : text) {
            const bool space = IsAsciiWhiteSpace(c);
            if (!space || !inRun) out += space ? ' ' : c;
            inRun = space;
        }
        return out;
    }
    return ToUtf8(ReplaceWhitespaceRuns(FromUtf8(text), icu::UnicodeString(u' ')));
}

std::string UpperCase(std::string_view text, Language lang) {
    icu::UnicodeString s = FromUtf8(text);
    s.toUpper(icu::Locale(std::string(LanguageLocaleId(lang)).c_str()));
    return ToUtf8(s);
}

}  // namespace TextCase

}  // namespace tilerise
