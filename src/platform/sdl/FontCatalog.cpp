#include "platform/sdl/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

// fontconfig keeps its configuration for the life of the process on purpose and frees none of
// it at exit; the leak checker of sanitizer builds is told so here, where fontconfig is used.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace tilerise::sdl {

namespace {

bool SameFamily(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}

bool PatternHasFamily(FcPattern* pattern, const std::string& family) {
    FcChar8* value = nullptr;
    const auto* wanted = reinterpret_cast<const FcChar8*>(family.c_str());
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        if (FcStrCmpIgnoreCase(value, wanted) == 0) return true;
    }
    return false;
}

bool IsTrueType(FcPattern* pattern) {
    FcChar8* format = nullptr;
    return FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
           std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
}

std::string FirstFamily(FcPattern* pattern) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) != FcResultMatch) return "";
    return reinterpret_cast<const char*>(value);
}

bool IsPrefix(const std::string& code, const char* prefix) {
    std::string p(prefix);
    return code.size() >= p.size() && SameFamily(code.substr(0, p.size()), p) &&
           (code.size() == p.size() || code[p.size()] == '-' || code[p.size()] == '_');
}

int IntOr(FcPattern* pattern, const char* object, int otherwise) {
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

// The upright, normal-width font of the family whose weight is nearest `weight`, among the bold
// weights or among the others; null when the family has none.
FcPattern* Pick(FcFontSet* installed, const std::string& family, int weight, bool bold) {
    FcPattern* best = nullptr;
    int bestDistance = 0;
    for (int i = 0; installed && i < installed->nfont; ++i) {
        FcPattern* font = installed->fonts[i];
        if (!PatternHasFamily(font, family)) continue;
        if (IntOr(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) continue;
        if (IntOr(font, FC_WIDTH, FC_WIDTH_NORMAL) != FC_WIDTH_NORMAL) continue;
        const int w = IntOr(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
        if ((w >= FC_WEIGHT_DEMIBOLD) != bold) continue;
        const int distance = std::abs(w - weight);
        if (!best || distance < bestDistance) {
            best = font;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

FontCatalog::FontCatalog() {
    if (!FcInit()) {
        problems_.push_back("Fontconfig could not start; text will not be drawn");
        return;
    }
    // One listing of every installed font is far cheaper than a match per family.
    FcPattern* any = FcPatternCreate();
    FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FILE,
                                           FC_INDEX, FC_CHARSET, FC_FONTFORMAT, nullptr);
    FcFontSet* installed = FcFontList(nullptr, any, fields);
    FcObjectSetDestroy(fields);
    FcPatternDestroy(any);

    auto add = [&](FcPattern* font, const std::string& family, bool bold) {
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            return -1;
        }
        return Add({family, reinterpret_cast<const char*>(file), IntOr(font, FC_INDEX, 0), bold,
                    IsTrueType(font)},
                   charset);
    };
    auto find = [&](const std::string& family) {
        FcPattern* regular = Pick(installed, family, FC_WEIGHT_REGULAR, false);
        const int id = regular ? add(regular, family, false) : -1;
        if (id < 0) return id;
        if (FcPattern* bold = Pick(installed, family, FC_WEIGHT_BOLD, true)) {
            const int boldId = add(bold, family, true);
            faces_[static_cast<size_t>(id)].bold = boldId;
        }
        return id;
    };
    std::vector<std::string> missing;
    auto require = [&](const char* family) {
        const int id = find(family);
        if (id < 0) missing.emplace_back(family);
        return id;
    };
    latin_ = require("Noto Sans");
    cjkJapanese_ = require("Noto Sans CJK JP");
    cjkKorean_ = require("Noto Sans CJK KR");
    cjkSimplified_ = require("Noto Sans CJK SC");
    cjkTraditional_ = require("Noto Sans CJK TC");
    thai_ = require("Noto Sans Thai");
    // Scripts no shipped translation uses yet; taken when installed.
    for (const char* family : {"Noto Sans Lao", "Noto Sans Khmer", "Noto Sans Myanmar",
                               "Noto Sans Arabic", "Noto Sans Hebrew", "Noto Sans Devanagari"}) {
        const int id = find(family);
        if (id >= 0) others_.push_back(id);
    }
    if (installed) FcFontSetDestroy(installed);
    if (!missing.empty()) {
        std::string list;
        for (const auto& family : missing) list += (list.empty() ? "" : ", ") + family;
        problems_.push_back("Fonts not installed: " + list +
                            " (install fonts-noto-core and fonts-noto-cjk); using what "
                            "fontconfig offers instead");
    }
    if (latin_ < 0) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match) {
            latin_ = add(match, FirstFamily(match), false);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (faces_.empty()) problems_.push_back("No usable font found; text will not be drawn");
}

FontCatalog::~FontCatalog() {
    for (Entry& entry : faces_) FcCharSetDestroy(entry.charset);
}

int FontCatalog::Add(const Face& face, FcCharSet* charset) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].face.file == face.file && faces_[i].face.index == face.index) {
            return static_cast<int>(i);
        }
    }
    faces_.push_back({face, FcCharSetCopy(charset)});
    return static_cast<int>(faces_.size()) - 1;
}

const std::vector<int>& FontCatalog::Chain(const std::string& code) {
    auto found = chains_.find(code);
    if (found != chains_.end()) return found->second;

    int cjk = cjkSimplified_;
    bool cjkFirst = true;
    if (IsPrefix(code, "ja")) {
        cjk = cjkJapanese_;
    } else if (IsPrefix(code, "ko")) {
        cjk = cjkKorean_;
    } else if (IsPrefix(code, "zh")) {
        bool traditional =
            code.find("Hant") != std::string::npos || code.find("TW") != std::string::npos ||
            code.find("HK") != std::string::npos || code.find("MO") != std::string::npos;
        cjk = traditional ? cjkTraditional_ : cjkSimplified_;
    } else {
        cjkFirst = false;
    }
    // In a CJK language the CJK face draws the Latin letters and punctuation too, so a
    // label reads as one typeface; elsewhere the Latin face comes first.
    std::vector<int> chain;
    auto push = [&](int id) {
        if (id >= 0 && std::find(chain.begin(), chain.end(), id) == chain.end()) {
            chain.push_back(id);
        }
    };
    if (cjkFirst) push(cjk);
    push(latin_);
    push(cjk);
    push(thai_);
    for (int id : {cjkSimplified_, cjkJapanese_, cjkKorean_, cjkTraditional_}) push(id);
    for (int id : others_) push(id);
    return chains_.emplace(code, std::move(chain)).first->second;
}

bool FontCatalog::Covers(int faceId, char32_t codepoint) const {
    if (faceId < 0 || faceId >= FaceCount()) return false;
    return FcCharSetHasChar(faces_[static_cast<size_t>(faceId)].charset, codepoint);
}

int FontCatalog::FaceFor(const std::vector<int>& chain, char32_t codepoint) {
    for (int id : chain) {
        if (Covers(id, codepoint)) return id;
    }
    return FallbackFor(codepoint);
}

int FontCatalog::BoldOf(int faceId, char32_t codepoint) const {
    if (faceId < 0 || faceId >= FaceCount()) return -1;
    const int bold = faces_[static_cast<size_t>(faceId)].bold;
    return Covers(bold, codepoint) ? bold : -1;
}

int FontCatalog::FallbackFor(char32_t codepoint) {
    auto found = fallbacks_.find(codepoint);
    if (found != fallbacks_.end()) return found->second;
    int id = -1;
    if (!faces_.empty() || FcInit()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, codepoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        for (int i = 0; set && i < set->nfont && id < 0; ++i) {
            FcPattern* font = set->fonts[i];
            FcCharSet* charset = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
                !FcCharSetHasChar(charset, codepoint) ||
                FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
                continue;
            }
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            id = Add({FirstFamily(font), reinterpret_cast<const char*>(file), index, false,
                      IsTrueType(font)},
                     charset);
        }
        if (set) FcFontSetDestroy(set);
        FcCharSetDestroy(wanted);
        FcPatternDestroy(pattern);
    }
    fallbacks_[codepoint] = id;
    return id;
}

}  // namespace tilerise::sdl
