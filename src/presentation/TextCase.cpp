#include "presentation/TextCase.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace tilerise {

// The views refer to string literals and stay valid for the whole run. A value that matches no
// case gives an empty id.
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

// Characters with no case and no white space among them: the Chinese ideographs and the
// punctuation written with them. Lower case leaves them as they are.
bool Caseless(char32_t c) {
    return c == 0xB7 || (c >= 0x2010 && c <= 0x2027) || (c >= 0x3001 && c <= 0x303F) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF20) ||
           (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

// The key of a text of ASCII and caseless characters, in well-formed UTF-8, as the Unicode
// tables would make it; nothing for any other text.
std::optional<std::string> CaselessKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (!IsAsciiWhiteSpace(text[i]))
                key += (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : text[i];
            ++i;
            continue;
        }
        // Two- and three-byte sequences hold every caseless character above.
        const std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        char32_t c = length == 2 ? b & 0x1F : b & 0x0F;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        if ((length == 3 && c < 0x800) || !Caseless(c)) return std::nullopt;
        key.append(text, i, length);
        i += length;
    }
    return key;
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
    // A text of Chinese needs none of the tables either (and the start's table of texts holds
    // dozens of them).
    if (auto key = CaselessKey(text)) return std::move(*key);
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
    // Language matters here: Turkish turns "i" into a dotted capital. The result can also be
    // longer than the input, as the German sharp s becomes "SS". The temporary string supplies the
    // terminating null that a string_view does not promise.
    s.toUpper(icu::Locale(std::string(LanguageLocaleId(lang)).c_str()));
    return ToUtf8(s);
}

}  // namespace TextCase

}  // namespace tilerise
