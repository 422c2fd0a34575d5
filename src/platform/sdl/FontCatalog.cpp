/*
 * Chooses the font faces the game draws with and answers which face has a given character. The
 * constructor fills `chosen_` from the cache file or, failing that, from fontconfig through
 * Choose. After that, Chain turns a language code into an ordered list of face ids, FaceFor walks
 * such a list, and FallbackFor asks fontconfig about characters no face in it has. An id is an
 * index into `chosen_.faces`, which Add extends at the end, so ids kept in `chains_` and
 * `fallbacks_` stay valid. An id of -1 means there is no face.
 */
#include "platform/sdl/FontCatalog.h"

#include "platform/sdl/FontChoiceCache.h"
#include "platform/sdl/FontconfigLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

// fontconfig keeps its configuration for the life of the process on purpose and frees none of
// it at exit; the leak checker of sanitizer builds is told so here, where fontconfig is used.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker finds this function by its name and skips leaks whose call stack matches
    // the pattern after "leak:".
    return "leak:libfontconfig.so\n";
}

namespace tilerise::sdl {

namespace {

// Fontconfig's functions, once FontconfigLibrary::Get has found them.
const FontconfigLibrary& Fc() {
    // The result is dereferenced unchecked, so a Get that returned non-null must come first;
    // Choose and FallbackFor see to that before they reach any helper here.
    std::string ignored;
    return *FontconfigLibrary::Get(ignored);
}

bool SameFamily(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        // The character goes in as unsigned char because tolower is undefined for negative values,
        // which bytes beyond ASCII can be where char is signed.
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
    // A font can carry several family names, for instance in different languages, so they are
    // tried in turn until fontconfig has no more.
    for (int n = 0; Fc().PatternGetString(pattern, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        if (Fc().StrCmpIgnoreCase(value, wanted) == 0) return true;
    }
    return false;
}

bool IsTrueType(FcPattern* pattern) {
    FcChar8* format = nullptr;
    // A font that states no format counts as not TrueType.
    return Fc().PatternGetString(pattern, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
           std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
}

std::string FirstFamily(FcPattern* pattern) {
    FcChar8* value = nullptr;
    if (Fc().PatternGetString(pattern, FC_FAMILY, 0, &value) != FcResultMatch) return "";
    return reinterpret_cast<const char*>(value);
}

bool IsPrefix(const std::string& code, const char* prefix) {
    std::string p(prefix);
    // The code must end after the prefix or go on with a separator: "zh", "ZH" and "zh_TW" match
    // "zh", but "zhx" does not.
    return code.size() >= p.size() && SameFamily(code.substr(0, p.size()), p) &&
           (code.size() == p.size() || code[p.size()] == '-' || code[p.size()] == '_');
}

int IntOr(FcPattern* pattern, const char* object, int otherwise) {
    int value = 0;
    return Fc().PatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

// The upright, normal-width font of the family whose weight is nearest `weight`, among the bold
// weights or among the others; null when the family has none.
FcPattern* Pick(FcFontSet* installed, const std::string& family, int weight, bool bold) {
    FcPattern* best = nullptr;
    int bestDistance = 0;
    for (int i = 0; installed && i < installed->nfont; ++i) {
        FcPattern* font = installed->fonts[i];
        if (!PatternHasFamily(font, family)) continue;
        // A font that states no slant or width passes as upright and normal, because IntOr gives
        // back the wanted value.
        if (IntOr(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) continue;
        if (IntOr(font, FC_WIDTH, FC_WIDTH_NORMAL) != FC_WIDTH_NORMAL) continue;
        const int w = IntOr(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
        // Demibold and heavier count as bold, so one font cannot serve as both the regular and the
        // bold face of a family.
        if ((w >= FC_WEIGHT_DEMIBOLD) != bold) continue;
        const int distance = std::abs(w - weight);
        // For regular (80), a medium font (100) is 20 away and a light one (50) is 30 away, so
        // medium wins. On a tie the font listed first stays. The result still belongs to
        // `installed` and must not be destroyed by the caller.
        if (!best || distance < bestDistance) {
            best = font;
            bestDistance = distance;
        }
    }
    return best;
}

FontCoverage CoverageOf(FcCharSet* charset) {
    FontCoverage coverage;
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    // Fontconfig hands out the set in pages of 256 characters, eight words of 32 bits, and moves
    // `next` along. In the page that starts at 0, the letter A (65) is bit 1 of word 2, since 65 =
    // 2 * 32 + 1.
    for (FcChar32 first = Fc().CharSetFirstPage(charset, map, &next); first != FC_CHARSET_DONE;
         first = Fc().CharSetNextPage(charset, map, &next)) {
        FontCoverage::Page page;
        page.first = first;
        for (int i = 0; i < FC_CHARSET_MAP_SIZE; ++i) page.bits[static_cast<size_t>(i)] = map[i];
        coverage.AddPage(page);
    }
    return coverage;
}

// Every configuration file fontconfig read, the folders that hold them (a file added there
// changes the answer too) and the font folders it looks in, found or not.
std::vector<std::string> ConfigurationPaths() {
    std::vector<std::string> paths;
    auto take = [&](FcStrList* list, bool withFolder) {
        if (!list) return;
        while (FcChar8* value = Fc().StrListNext(list)) {
            // Copied because the string belongs to the list, which StrListDone frees.
            std::string path(reinterpret_cast<const char*>(value));
            if (withFolder) {
                const size_t slash = path.rfind('/');
                // For /etc/fonts/fonts.conf this adds /etc/fonts. A file directly under the root
                // adds no folder.
                if (slash != std::string::npos && slash > 0) paths.push_back(path.substr(0, slash));
            }
            paths.push_back(std::move(path));
        }
        Fc().StrListDone(list);
    };
    take(Fc().ConfigGetConfigFiles(nullptr), true);
    take(Fc().ConfigGetConfigDirs(nullptr), false);
    take(Fc().ConfigGetFontDirs(nullptr), false);
    // Files that share a folder add it once each, and unique removes neighbours alone, so the sort
    // must come first.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace

FontCatalog::FontCatalog() {
    // With no list to fill, the paths are not gathered; this way neither reads nor writes a cache
    // file.
    Choose(nullptr);
}

FontCatalog::FontCatalog(const std::string& cachePath) : cachePath_(cachePath) {
    // A hit leaves fontconfig untouched, which saves loading it and listing the fonts.
    if (std::optional<FontChoice> cached = FontChoiceCache::Read(cachePath)) {
        chosen_ = std::move(*cached);
        fromCache_ = true;
        return;
    }
    // Stays empty when Choose gives up before fontconfig has started, which keeps that result out
    // of the cache.
    std::vector<std::string> watched;
    Choose(&watched);
    // A fontconfig that could not start is asked again next time.
    if (!watched.empty() && !chosen_.faces.empty())
        FontChoiceCache::Write(cachePath, chosen_, watched);
}

// Fills `chosen_` from the installed fonts. Failures are reported as texts in `chosen_.problems`,
// not thrown, and leave the ids concerned at -1. `watched` may be null; otherwise it receives the
// paths whose change can alter the choice.
void FontCatalog::Choose(std::vector<std::string>* watched) {
    std::string error;
    if (!FontconfigLibrary::Get(error)) {
        chosen_.problems.push_back(error + "; text will not be drawn");
        return;
    }
    if (!Fc().Init()) {
        chosen_.problems.push_back("Fontconfig could not start; text will not be drawn");
        return;
    }
    if (watched) *watched = ConfigurationPaths();
    // One listing of every installed font is far cheaper than a match per family.
    FcPattern* any = Fc().PatternCreate();
    // An empty pattern matches every font, and the fonts listed carry just the fields named here.
    // A field that Pick or `add` reads must therefore be in this list, or it would look absent.
    // The null ends the arguments.
    FcObjectSet* fields = Fc().ObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FILE,
                                              FC_INDEX, FC_CHARSET, FC_FONTFORMAT, nullptr);
    FcFontSet* installed = Fc().FontList(nullptr, any, fields);
    Fc().ObjectSetDestroy(fields);
    Fc().PatternDestroy(any);

    // Copies what is needed out of the pattern, so the face outlives the font set. A font without
    // a file or a character set gives -1.
    auto add = [&](FcPattern* font, const std::string& family, bool bold) {
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        if (Fc().PatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            Fc().PatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            return -1;
        }
        return Add({{family, reinterpret_cast<const char*>(file), IntOr(font, FC_INDEX, 0), bold,
                     IsTrueType(font)},
                    CoverageOf(charset)});
    };
    // A family counts as found by its regular face; one with bold weights alone gives -1. The bold
    // face is optional and is linked from the regular one.
    auto find = [&](const std::string& family) {
        FcPattern* regular = Pick(installed, family, FC_WEIGHT_REGULAR, false);
        const int id = regular ? add(regular, family, false) : -1;
        if (id < 0) return id;
        if (FcPattern* bold = Pick(installed, family, FC_WEIGHT_BOLD, true)) {
            const int boldId = add(bold, family, true);
            // The face is looked up by index after `add` has returned, because Add may move the
            // vector's storage. A `boldId` of -1 is fine here: BoldOf then finds no bold face.
            chosen_.faces[static_cast<size_t>(id)].bold = boldId;
        }
        return id;
    };
    std::vector<std::string> missing;
    // Like `find`, but notes an absent family for the message below.
    auto require = [&](const char* family) {
        const int id = find(family);
        if (id < 0) missing.emplace_back(family);
        return id;
    };
    chosen_.latin = require("Noto Sans");
    chosen_.cjkJapanese = require("Noto Sans CJK JP");
    chosen_.cjkKorean = require("Noto Sans CJK KR");
    chosen_.cjkSimplified = require("Noto Sans CJK SC");
    chosen_.cjkTraditional = require("Noto Sans CJK TC");
    chosen_.thai = require("Noto Sans Thai");
    // Scripts no shipped translation uses yet; taken when installed.
    for (const char* family : {"Noto Sans Lao", "Noto Sans Khmer", "Noto Sans Myanmar",
                               "Noto Sans Arabic", "Noto Sans Hebrew", "Noto Sans Devanagari"}) {
        const int id = find(family);
        if (id >= 0) chosen_.others.push_back(id);
    }
    // The patterns, file names and character sets from the listing end here, so `find` must not be
    // called after this line.
    if (installed) Fc().FontSetDestroy(installed);
    if (!missing.empty()) {
        std::string list;
        for (const auto& family : missing) list += (list.empty() ? "" : ", ") + family;
        chosen_.problems.push_back("Fonts not installed: " + list +
                                   " (install fonts-noto-core and fonts-noto-cjk); using what "
                                   "fontconfig offers instead");
    }
    // Without the Latin face, fontconfig's nearest match for "sans-serif" takes its place. The two
    // substitutions must come before FontMatch, which expects a pattern completed by them.
    if (chosen_.latin < 0) {
        FcPattern* pattern = Fc().NameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        Fc().ConfigSubstitute(nullptr, pattern, FcMatchPattern);
        Fc().DefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = Fc().FontMatch(nullptr, pattern, &result);
        if (match) {
            // The face is named after the font that was found, since "sans-serif" is an alias and
            // not a family. The match is a pattern of its own and is destroyed apart from the
            // request.
            chosen_.latin = add(match, FirstFamily(match), false);
            Fc().PatternDestroy(match);
        }
        Fc().PatternDestroy(pattern);
    }
    if (chosen_.faces.empty())
        chosen_.problems.push_back("No usable font found; text will not be drawn");
}

FontCatalog::~FontCatalog() = default;

// Returns the id of the face with the same file and index, or appends the entry. The index counts
// because one collection file can hold several faces. Entries must not be removed or reordered, as
// ids are positions.
int FontCatalog::Add(FontChoice::Entry entry) {
    std::vector<FontChoice::Entry>& faces = chosen_.faces;
    for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].face.file == entry.face.file && faces[i].face.index == entry.face.index) {
            return static_cast<int>(i);
        }
    }
    faces.push_back(std::move(entry));
    return static_cast<int>(faces.size()) - 1;
}

const std::vector<int>& FontCatalog::Chain(const std::string& code) {
    auto found = chains_.find(code);
    if (found != chains_.end()) return found->second;

    // Simplified Chinese is the default CJK face, also for languages outside CJK, where it comes
    // after the Latin face.
    int cjk = chosen_.cjkSimplified;
    bool cjkFirst = true;
    if (IsPrefix(code, "ja")) {
        cjk = chosen_.cjkJapanese;
    } else if (IsPrefix(code, "ko")) {
        cjk = chosen_.cjkKorean;
    } else if (IsPrefix(code, "zh")) {
        // The script or region decides: "zh-Hant", "zh-TW" and "zh-HK" take the traditional face,
        // while "zh" and "zh-CN" take the simplified one.
        bool traditional =
            code.find("Hant") != std::string::npos || code.find("TW") != std::string::npos ||
            code.find("HK") != std::string::npos || code.find("MO") != std::string::npos;
        cjk = traditional ? chosen_.cjkTraditional : chosen_.cjkSimplified;
    } else {
        cjkFirst = false;
    }
    // In a CJK language the CJK face draws the Latin letters and punctuation too, so a
    // label reads as one typeface; elsewhere the Latin face comes first.
    std::vector<int> chain;
    // Skips absent faces and those already in the chain, so the pushes below may overlap freely.
    auto push = [&](int id) {
        if (id >= 0 && std::find(chain.begin(), chain.end(), id) == chain.end()) {
            chain.push_back(id);
        }
    };
    if (cjkFirst) push(cjk);
    push(chosen_.latin);
    push(cjk);
    push(chosen_.thai);
    // The remaining CJK faces follow as a reserve. With every face installed, "ja" gives Japanese,
    // Latin, Thai, Simplified, Korean, Traditional and then the others; "en" gives Latin,
    // Simplified, Thai, Japanese, Korean, Traditional and the others.
    for (int id :
         {chosen_.cjkSimplified, chosen_.cjkJapanese, chosen_.cjkKorean, chosen_.cjkTraditional})
        push(id);
    for (int id : chosen_.others) push(id);
    return chains_.emplace(code, std::move(chain)).first->second;
}

bool FontCatalog::Covers(int faceId, char32_t codepoint) const {
    // Takes -1 and other ids out of range as covering nothing, which lets BoldOf pass on a missing
    // bold face unchecked.
    if (faceId < 0 || faceId >= FaceCount()) return false;
    return chosen_.faces[static_cast<size_t>(faceId)].coverage.Has(codepoint);
}

int FontCatalog::FaceFor(const std::vector<int>& chain, char32_t codepoint) {
    // The first face that has the character wins, so the chain's order decides the look of
    // characters that several faces share.
    for (int id : chain) {
        if (Covers(id, codepoint)) return id;
    }
    return FallbackFor(codepoint);
}

int FontCatalog::BoldOf(int faceId, char32_t codepoint) const {
    if (faceId < 0 || faceId >= FaceCount()) return -1;
    const int bold = chosen_.faces[static_cast<size_t>(faceId)].bold;
    // The bold face may lack a character its regular face has, so this is asked per character.
    return Covers(bold, codepoint) ? bold : -1;
}

int FontCatalog::FallbackFor(char32_t codepoint) {
    // An answer of -1 is remembered too, so a character without a font costs one search and not
    // one per use.
    auto found = fallbacks_.find(codepoint);
    if (found != fallbacks_.end()) return found->second;
    int id = -1;
    // Started here when the faces came from the cache file.
    std::string error;
    if (FontconfigLibrary::Get(error) && Fc().Init()) {
        FcPattern* pattern = Fc().NameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcCharSet* wanted = Fc().CharSetCreate();
        // Asking for the character steers the sort towards fonts that have it. The pattern keeps
        // its own hold on the set, so `wanted` is still destroyed below.
        Fc().CharSetAddChar(wanted, codepoint);
        Fc().PatternAddCharSet(pattern, FC_CHARSET, wanted);
        Fc().ConfigSubstitute(nullptr, pattern, FcMatchPattern);
        Fc().DefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FontMatch would give one best font, which might lack the character. The sorted list is
        // walked instead, nearest first, up to a font that really has it. FcTrue leaves out fonts
        // that add no characters to those before them.
        FcFontSet* set = Fc().FontSort(nullptr, pattern, FcTrue, nullptr, &result);
        for (int i = 0; set && i < set->nfont && id < 0; ++i) {
            FcPattern* font = set->fonts[i];
            FcCharSet* charset = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            if (Fc().PatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
                !Fc().CharSetHasChar(charset, codepoint) ||
                Fc().PatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
                continue;
            }
            Fc().PatternGetInteger(font, FC_INDEX, 0, &index);
            // Add copies the name, file and coverage before the set is destroyed. A face known
            // already keeps its id, and a new one joins `chosen_.faces` but not the chains built
            // before.
            id = Add({{FirstFamily(font), reinterpret_cast<const char*>(file), index, false,
                       IsTrueType(font)},
                      CoverageOf(charset)});
        }
        if (set) Fc().FontSetDestroy(set);
        Fc().CharSetDestroy(wanted);
        Fc().PatternDestroy(pattern);
    }
    fallbacks_[codepoint] = id;
    return id;
}

}  // namespace tilerise::sdl
