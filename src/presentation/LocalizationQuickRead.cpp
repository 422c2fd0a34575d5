/*
 * Reads a translation file of the plain, expected shape in one pass over its bytes, without a JSON
 * library. A cursor moves forward through the text while small methods each take one piece of
 * grammar, from Read down through Entry and Translation to String. The first thing out of the
 * ordinary makes them return false up the chain, and the caller gets nullopt: that names no fault,
 * it only says the text needs the general reader. Strings are first checked and kept as ranges of
 * the source text, and decoded only when they are wanted.
 */
#include "presentation/LocalizationQuickRead.h"

#include <array>
#include <string>

namespace tilerise {

namespace {

// Bytes a string takes as they are: not the closing quote, not an escape, not a control
// character, not the start of a multi-byte UTF-8 sequence.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    // Bytes from 0x80 up stay false, as do those below 0x20, so the scan in String stops at them
    // and looks closer.
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

class QuickReader {
  public:
    // The text and the language are viewed, not copied, and must outlive the reader. The entries
    // it returns own their strings.
    QuickReader(std::string_view text, std::string_view language)
        : p_(text.data()), end_(text.data() + text.size()), language_(language) {}

    std::optional<std::vector<LocalizedString>> Read() {
        // A byte-order mark, any other root or member than "list", and anything after the
        // root are the general reader's.
        SkipSpace();
        if (!Eat('{')) return std::nullopt;
        SkipSpace();
        Raw key;
        // An empty root object fails here too, because a key must follow the brace.
        if (!Key(key) || !Is(key, "list")) return std::nullopt;
        if (!Array([this] { return Entry(); })) return std::nullopt;
        SkipSpace();
        // A second member after "list" shows up as a comma here and ends the quick read.
        if (!Eat('}')) return std::nullopt;
        SkipSpace();
        if (p_ != end_) return std::nullopt;
        return std::move(list_);
    }

  private:
    // A string's bytes between its quotes, still escaped.
    struct Raw {
        // Both point into the source text. For a member that was absent they stay null, an empty
        // range that Decode turns into an empty string.
        const char* begin = nullptr;
        const char* end = nullptr;
        bool escaped = false;
    };

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Eat(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    bool Literal(std::string_view word) {
        // The length is compared first so that the view never reaches past the end. Nothing is
        // consumed on a mismatch, which lets the caller try another word.
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // The elements of an array, each read by `element`.
    template <class Element>
    bool Array(Element element) {
        if (!Eat('[')) return false;
        SkipSpace();
        if (Eat(']')) return true;
        // After a comma another element must follow, so a trailing comma as in [{},] fails when
        // `element` meets the bracket.
        for (;;) {
            if (!element()) return false;
            SkipSpace();
            if (Eat(']')) return true;
            if (!Eat(',')) return false;
            SkipSpace();
        }
    }

    // The members of an object, each read by `member` from its key on.
    template <class Member>
    bool Object(Member member) {
        if (!Eat('{')) return false;
        SkipSpace();
        if (Eat('}')) return true;
        for (;;) {
            Raw key;
            // `member` must consume the whole value, since the next byte after space has to be a
            // comma or the closing brace.
            if (!Key(key) || !member(key)) return false;
            SkipSpace();
            if (Eat('}')) return true;
            if (!Eat(',')) return false;
            SkipSpace();
        }
    }

    // A key, its colon and the space before its value.
    bool Key(Raw& key) {
        if (!String(key)) return false;
        SkipSpace();
        if (!Eat(':')) return false;
        SkipSpace();
        return true;
    }

    bool Entry() {
        LocalizedString entry;
        bool original = false, translations = false, show = false;
        const bool read = Object([&](const Raw& key) {
            if (Is(key, "original")) {
                Raw value;
                // A repeated member ends the quick read here, as do null and other values that are
                // not strings; the general reader has rules for them.
                if (original || !String(value)) return false;
                original = true;
                entry.original = Decode(value);
                return true;
            }
            if (Is(key, "translations")) {
                if (translations) return false;
                translations = true;
                return Array([&] { return Translation(entry.translations); });
            }
            if (Is(key, "showTranslations")) {
                if (show) return false;
                show = true;
                if (Literal("false")) return true;
                // Set before the word is checked, which does no harm: if "true" does not follow,
                // the read fails and the entry is dropped.
                entry.showTranslations = true;
                return Literal("true");
            }
            return false;
        });
        if (read) list_.push_back(std::move(entry));
        return read;
    }

    // The method's name hides the struct's inside this class, hence the qualified type.
    bool Translation(std::vector<tilerise::Translation>& into) {
        Raw text, lang;
        bool hasText = false, hasLang = false;
        const bool read = Object([&](const Raw& key) {
            if (Is(key, "text")) {
                if (hasText) return false;
                hasText = true;
                return String(text);
            }
            if (Is(key, "lang")) {
                if (hasLang) return false;
                hasLang = true;
                return String(lang);
            }
            return false;
        });
        if (!read) return false;
        // The raw language is compared before anything is decoded, so a translation into another
        // language costs no string of its own unless its lang holds an escape. One without "lang"
        // compares as empty and is dropped when a language was given.
        if (language_.empty() || Is(lang, language_))
            into.push_back(tilerise::Translation{Decode(text), Decode(lang)});
        return true;
    }

    // A whole string, checked as the general reader checks it: no control character, only
    // the short escapes, well-formed UTF-8.
    bool String(Raw& raw) {
        if (!Eat('"')) return false;
        raw = Raw{p_, nullptr, false};
        for (;;) {
            while (p_ != end_ && kPlain[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                // The range ends at the closing quote and the cursor moves past it.
                raw.end = p_++;
                return true;
            }
            if (c == '\\') {
                if (++p_ == end_) return false;
                switch (*p_) {
                    case '"':
                    case '\\':
                    case '/':
                    case 'b':
                    case 'f':
                    case 'n':
                    case 'r':
                    case 't':
                        raw.escaped = true;
                        ++p_;
                        continue;
                    default:
                        return false;
                }
            }
            // Below 0x80 only control characters get this far, because the quote and the backslash
            // were handled above.
            if (c < 0x80 || !Utf8Sequence()) return false;
        }
    }

    // One multi-byte UTF-8 sequence: no overlong form, no surrogate, nothing past U+10FFFF.
    bool Utf8Sequence() {
        const auto c = static_cast<unsigned char>(*p_);
        // The bounds for the first following byte, narrowed below for some lead bytes. With lead
        // 0xED a next byte of 0xA0 would begin a surrogate, and it fails against the high bound
        // 0x9F.
        unsigned char low = 0x80, high = 0xBF;
        int follow = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The lead byte counts as well: with `follow` 2 three bytes must be left, and 2 <= 2
        // fails.
        if (end_ - p_ <= follow) return false;
        for (int i = 1; i <= follow; ++i) {
            const auto next = static_cast<unsigned char>(p_[i]);
            if (next < low || next > high) return false;
            // The narrowed bounds hold for the first following byte alone; later ones take the
            // full range.
            low = 0x80;
            high = 0xBF;
        }
        p_ += follow + 1;
        return true;
    }

    // Expects a range that String accepted. Each escape shrinks from two bytes to one, so the
    // reserved size is enough: the four bytes a, backslash, n, b become three.
    static std::string Decode(const Raw& raw) {
        if (!raw.escaped) return std::string(raw.begin, raw.end);
        std::string out;
        out.reserve(static_cast<std::size_t>(raw.end - raw.begin));
        for (const char* q = raw.begin; q != raw.end; ++q) {
            if (*q != '\\') {
                out.push_back(*q);
                continue;
            }
            // Stepping past the backslash stays inside the range, because String accepts a
            // backslash only with one of its escape letters after it.
            switch (*++q) {
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                default:  // the quote, the backslash and the slash stand for themselves
                    out.push_back(*q);
                    break;
            }
        }
        return out;
    }

    // Compares what the string means, not how it is written, and builds a decoded copy only when
    // there is an escape.
    static bool Is(const Raw& raw, std::string_view word) {
        if (!raw.escaped) return std::string_view(raw.begin, raw.end - raw.begin) == word;
        return Decode(raw) == word;
    }

    const char* p_;
    const char* end_;
    std::string_view language_;
    std::vector<LocalizedString> list_;
};

}  // namespace

std::optional<std::vector<LocalizedString>> QuickReadLocalization(std::string_view text,
                                                                  std::string_view language) {
    return QuickReader(text, language).Read();
}

}  // namespace tilerise
