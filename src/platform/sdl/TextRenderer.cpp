/*
 * Turns labels with colour markup into SDL textures, sizes or lists of lines. A label is parsed
 * into coloured characters, broken into spans, split into runs of one face, colour and script, and
 * then measured or composed run by run; fonts, widths, breaks and textures are cached on the way.
 * A start can be sped up with what the last one recorded: Prepare loads or draws it without a
 * renderer, Attach must follow before Render, and EndFirstFrame ends the recording. OpenFontsAhead
 * comes after that, as it works from the labels EndFirstFrame leaves behind.
 */
#include "platform/sdl/TextRenderer.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/Log.h"

namespace tilerise::sdl {

namespace {

// The script of a character for shaping; null for characters every script shares.
const char* ScriptOf(char32_t c) {
    // The multiplication sign (0xD7) and division sign (0xF7) lie inside the Latin letter range
    // but belong to no script, so they are left out here and stay in whatever run they stand in.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF)) {
        return "Latn";
    }
    if (c >= 0x370 && c <= 0x3FF) return "Grek";
    if (c >= 0x1F00 && c <= 0x1FFF) return "Grek";
    if (c >= 0x400 && c <= 0x52F) return "Cyrl";
    if (c >= 0x590 && c <= 0x5FF) return "Hebr";
    if ((c >= 0x600 && c <= 0x6FF) || (c >= 0x750 && c <= 0x77F) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF)) {
        return "Arab";
    }
    if (c >= 0x900 && c <= 0x97F) return "Deva";
    if (c >= 0xE00 && c <= 0xE7F) return "Thai";
    if (c >= 0xE80 && c <= 0xEFF) return "Laoo";
    if (c >= 0x1000 && c <= 0x109F) return "Mymr";
    if (c >= 0x1780 && c <= 0x17FF) return "Khmr";
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
        (c >= 0xAC00 && c <= 0xD7AF)) {
        return "Hang";
    }
    if (c >= 0x3040 && c <= 0x309F) return "Hira";
    if (c >= 0x30A0 && c <= 0x30FF) return "Kana";
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF)) {
        return "Hani";
    }
    // Digits, punctuation and spaces end up here, and so does any script without a range above.
    // MakeRuns lets such a character join a run of any script, provided the run's face covers it
    // and the colour is the same.
    return nullptr;
}

// The blanks that are trimmed at the end of a line, with the ideographic space (0x3000) among
// them. A no-break space does not count, and a newline never gets this far because BreakLines
// splits on it first.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// A stretch of text in UTF-16 for ICU, with the character each code unit belongs to (one more
// entry for the end).
struct Utf16 {
    icu::UnicodeString units;
    // Holds indexes into the whole text, not into the stretch. For "a", an emoji and "b" at 0 to 2
    // the units number four, since the emoji takes a surrogate pair, and `charAt` is 0, 1, 1, 2,
    // 3. The last entry lets the break position at the very end be looked up like any other.
    std::vector<size_t> charAt;

    Utf16(const std::vector<StyledChar>& text, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const int32_t before = units.length();
            units.append(static_cast<UChar32>(text[i].codepoint));
            for (int32_t u = before; u < units.length(); ++u) charAt.push_back(i);
        }
        charAt.push_back(end);
    }
};

constexpr char32_t Ellipsis = U'\u2026';

// A file's size and modification time, empty when it is not there.
std::string FileStamp(const std::string& path) {
    struct stat info {};
    // An empty stamp means "unknown" rather than "unchanged": Source gives up on the whole
    // comparison when it meets one.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return "";
    // Stamps are compared as whole text, so the nanoseconds need no padding. A file of 1200 bytes
    // changed at 5 s and 7 ns gives "1200 5.7".
    return std::to_string(info.st_size) + ' ' + std::to_string(info.st_mtim.tv_sec) + '.' +
           std::to_string(info.st_mtim.tv_nsec);
}

std::string VersionText(int major, int minor, int patch) {
    return std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
}

// A drawn label's pixels as `surface` (ARGB8888) has them; none for no surface.
FirstPictures::Label DrawnLabel(const std::string& key, SDL_Surface* surface) {
    FirstPictures::Label label;
    label.key = key;
    label.drawn = true;
    // A label that drew nothing is still recorded, with width and height 0. Render reads that on
    // the next start as "nothing to draw" and skips the layout.
    if (!surface) return label;
    label.width = surface->w;
    label.height = surface->h;
    label.pixels.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    SDL_LockSurface(surface);
    // Copied row by row because a surface's pitch may be wider than its pixels, while the label
    // holds its rows without gaps.
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(label.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(surface->w),
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    }
    SDL_UnlockSurface(surface);
    return label;
}

// A label's key by kind: measured and drawn labels of one text are kept apart.
std::string LabelKey(bool drawn, const std::string& key) {
    // OpenFontsAhead reads this first letter back to know how many fields the key has, so the two
    // must change together.
    return (drawn ? 'd' : 'm') + key;
}

// Characters that draw nothing and so need no glyph.
bool IsInvisible(char32_t c) {
    // MakeRuns leaves these out of the text it hands to the font, and CanRender does not ask for a
    // face for them. The tab is among them, although IsSpace counts it as a blank when a line is
    // trimmed.
    return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF;
}

// Lays `piece` over `canvas` at (x, y) with its alpha; both hold straight (not premultiplied)
// ARGB. Runs of a line overlap where a glyph reaches past its advance, and a plain copy would
// cut that overhang off with the next run's clear pixels.
void BlendOver(SDL_Surface* piece, SDL_Surface* canvas, int x, int y) {
    for (int py = 0; py < piece->h; ++py) {
        const int cy = y + py;
        // A piece may reach outside the canvas, for instance when its font stands higher than the
        // line, so rows and columns beyond the edge are skipped one by one.
        if (cy < 0 || cy >= canvas->h) continue;
        const auto* from = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(piece->pixels) + py * piece->pitch);
        auto* to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + cy * canvas->pitch);
        for (int px = 0; px < piece->w; ++px) {
            const int cx = x + px;
            if (cx < 0 || cx >= canvas->w) continue;
            const Uint32 s = from[px];
            const Uint32 sa = s >> 24;
            if (sa == 0) continue;
            const Uint32 d = to[cx];
            const Uint32 da = d >> 24;
            // An opaque source hides what is below, and an empty destination adds nothing to it,
            // so both cases are a plain copy. Past this point `sa` is at least 1, which keeps `oa`
            // above zero for the division.
            if (sa == 255 || da == 0) {
                to[cx] = s;
                continue;
            }
            // Straight alpha "over": out = (s * sa + d * da * (1 - sa)) / outA.
            const Uint32 dw = da * (255 - sa) / 255;
            // With `sa` 128 over an opaque pixel, `dw` is 127 and `oa` 255. A channel of 200 over
            // 100 becomes (200 * 128 + 100 * 127 + 127) / 255 = 150; the added half of `oa` rounds
            // to the nearest value.
            const Uint32 oa = sa + dw;
            auto channel = [&](int shift) {
                const Uint32 sc = (s >> shift) & 255, dc = (d >> shift) & 255;
                return ((sc * sa + dc * dw + oa / 2) / oa) << shift;
            };
            to[cx] = (oa << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::unique_ptr<FontCatalog> catalog)
    : TextRenderer(renderer, std::move(catalog), false) {}

// Failing to load or start SDL_ttf does not throw. It leaves `ttfStarted_` false, which makes Ok()
// false and the drawing calls return nothing. With `quiet` the warnings raised here are held back
// until Attach.
TextRenderer::TextRenderer(SDL_Renderer* renderer, std::unique_ptr<FontCatalog> catalog, bool quiet)
    : renderer_(renderer), quiet_(quiet), catalog_(std::move(catalog)) {
    if (!catalog_) catalog_ = std::make_unique<FontCatalog>();
    for (const std::string& problem : catalog_->Problems()) Warn(problem);
    std::string error;
    ttf_ = TtfLibrary::Get(error);
    if (!ttf_) {
        Warn(error);
    } else if (ttf_->Init() != 0) {
        Warn(std::string("SDL_ttf could not start: ") + TTF_GetError());
    } else {
        ttfStarted_ = true;
    }
    // Points into the catalogue, which this object owns, and is set from here on, so later code
    // follows it without a null check. SetLanguage points it elsewhere.
    chain_ = &catalog_->Chain(language_);
}

// Does the slow part of a start without an SDL renderer. If the recorded labels were made from the
// same sources, they are taken over whole; otherwise the recorded runs are measured and drawn one
// by one into `widths_` and `ready_`, where the first frame finds them. The result is returned
// even when it is not Ok().
std::unique_ptr<TextRenderer> TextRenderer::Prepare(std::unique_ptr<FontCatalog> catalog,
                                                    const FirstText& first, FirstPictures pictures,
                                                    const LaterFonts& later) {
    std::unique_ptr<TextRenderer> text(new TextRenderer(nullptr, std::move(catalog), true));
    // Kept so that EndFirstFrame can tell whether this start used the same pieces and the file
    // needs writing at all.
    text->prepared_ = first;
    if (!text->Ok()) return text;
    // An empty source matches nothing: no recorded pictures or later fonts are used then, and
    // EndFirstFrame and KeepLaterFonts hand out none of their own.
    text->source_ = text->Source();
    if (!text->source_.empty() && later.source == text->source_) {
        for (const FontsAhead::Font& font : later.fonts) {
            if (font.face < text->catalog_->FaceCount()) text->later_.push_back(font);
        }
    }
    // Labels made from other fonts, by another program or with a font choice fontconfig has
    // made again since (it reads its configuration only when something changed) are not used.
    if (!text->source_.empty() && text->catalog_->FromCache() && pictures.source == text->source_ &&
        !pictures.labels.empty()) {
        for (FirstPictures::Label& label : pictures.labels) {
            std::string key = LabelKey(label.drawn, label.key);
            // The keys are listed in the order of the file, since EndFirstFrame compares the whole
            // sequence. The key is copied here and only afterwards moved into the map.
            text->preparedLabels_.push_back(key);
            text->pictures_.emplace(std::move(key), std::move(label));
        }
        // The first frame takes its labels whole: no piece needs drawing ahead.
        return text;
    }
    // A file from another choice of fonts may name faces this one lacks.
    std::vector<const FirstText::Piece*> order;
    for (const FirstText::Piece& piece : first.pieces) {
        if (piece.face < text->catalog_->FaceCount()) order.push_back(&piece);
    }
    // Each face is opened once and sized again for each size: opening sets up its shaping
    // tables, which every size shares, and a face sized again draws as one opened at the size.
    // The first frame then asks the fonts of its own sizes only for their heights.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        return std::tie(a->face, a->fakeBold, a->pixelSize) <
               std::tie(b->face, b->fakeBold, b->pixelSize);
    });
    TTF_Font* worker = nullptr;
    const FirstText::Piece* sized = nullptr;
    // Pieces arrive sorted by face, weight and size. Sizes 16, 16 and 24 of one face mean one
    // opening, one reuse and one resizing; a change of face or weight closes the worker and opens
    // another. If opening or resizing fails, `worker` stays null for the rest of that face and
    // weight, and the first frame draws those pieces itself.
    for (const FirstText::Piece* piece : order) {
        if (!sized || piece->face != sized->face || piece->fakeBold != sized->fakeBold) {
            if (worker) text->CloseFont(worker);
            worker = text->NewFont(piece->face, piece->pixelSize, piece->fakeBold);
        } else if (piece->pixelSize != sized->pixelSize && worker &&
                   text->ttf_->SetFontSizeDPI(worker, piece->pixelSize, 72, 72) != 0) {
            text->CloseFont(worker);
            worker = nullptr;
        }
        sized = piece;
        // The worker is closed at the end, but LineMetrics and Compose need the ascent and height
        // of a font in `fonts_`, so each size is entered there as well.
        text->FontAt(piece->face, piece->pixelSize, piece->fakeBold);
        if (!worker) continue;
        const Run run{piece->face, piece->fakeBold, piece->color, piece->utf8,
                      piece->script.empty() ? nullptr : piece->script.c_str()};
        text->SetScript(worker, run);
        // A piece that was only measured fills the width cache. A drawn one becomes a surface,
        // which Compose takes out of `ready_`.
        if (!piece->drawn) {
            text->KeepWidth(WidthKey(run, piece->pixelSize), text->MeasureWith(worker, run));
            continue;
        }
        std::string key = PieceKey(run, piece->pixelSize);
        // Emplacing under a key already present would leave the new surface without an owner, so a
        // repeated piece is skipped before it is drawn.
        if (text->ready_.count(key)) continue;
        if (SDL_Surface* picture = text->RenderWith(worker, run))
            text->ready_.emplace(std::move(key), picture);
    }
    if (worker) text->CloseFont(worker);
    return text;
}

// Render creates its textures with this renderer, so this has to come first after Prepare. The
// held warnings are logged in the order they were raised, and from now on NewFont counts the fonts
// it opens.
void TextRenderer::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    quiet_ = false;
    for (const std::string& warning : heldWarnings_) engine::Log::Warning(warning);
    heldWarnings_.clear();
}

void TextRenderer::Warn(const std::string& text) {
    if (quiet_) {
        heldWarnings_.push_back(text);
    } else {
        engine::Log::Warning(text);
    }
}

// Ends the recording and frees the prepared surfaces the frame did not use. The result is the list
// of pieces to store for the next start, or nothing when the stored one should stay; `pictures`
// may be null, and is otherwise filled only when there are new labels to store.
std::optional<FirstText> TextRenderer::EndFirstFrame(std::optional<FirstPictures>* pictures) {
    keeping_ = false;
    for (auto& [key, picture] : ready_) SDL_FreeSurface(picture);
    ready_.clear();
    keptKeys_.clear();
    if (pictures) {
        pictures->reset();
        // The same labels in the same order mean the stored pictures are still right. This has to
        // be decided before `keptLabels_` is moved away below.
        if (!source_.empty() && keptLabels_ != preparedLabels_) {
            keptPictures_.source = source_;
            *pictures = std::move(keptPictures_);
        }
    }
    pictures_.clear();
    keptPictures_ = {};
    firstLabels_ = std::move(keptLabels_);
    keptLabels_.clear();
    keptLabelKeys_.clear();
    FirstText kept = std::move(kept_);
    kept_ = {};
    // The pieces file stays as the last start that drew all of its first frame left it.
    if (takenWhole_ || kept == prepared_) return std::nullopt;
    return kept;
}

// Describes everything a drawn label depends on as text: each font file, the font choice, the
// program and the library versions. Recorded data is used only if this text is equal to the one
// stored with it. A single file that cannot be examined makes the result empty.
std::string TextRenderer::Source() const {
    std::string source;
    for (int face = 0; face < catalog_->FaceCount(); ++face) {
        const FontCatalog::Face& info = catalog_->GetFace(face);
        const std::string stamp = FileStamp(info.file);
        if (stamp.empty()) return "";
        source += "face " + std::to_string(info.index) + ' ' + stamp + ' ' + info.file + '\n';
    }
    // The font choice as the cache file has it (its roles and coverage); written again, the
    // file has another time.
    const std::string choice = FileStamp(catalog_->CachePath());
    // The program's own drawing of labels.
    const std::string program = FileStamp("/proc/self/exe");
    if (choice.empty() || program.empty()) return "";
    source += "choice " + choice + "\nprogram " + program + '\n';
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    // `ttf_` is followed without a check because Prepare calls this only after Ok(), which means
    // the library is loaded and started.
    const SDL_version* ttf = ttf_->LinkedVersion();
    int ftMajor = 0, ftMinor = 0, ftPatch = 0, hbMajor = 0, hbMinor = 0, hbPatch = 0;
    ttf_->GetFreeTypeVersion(&ftMajor, &ftMinor, &ftPatch);
    ttf_->GetHarfBuzzVersion(&hbMajor, &hbMinor, &hbPatch);
    source += "sdl " + VersionText(sdl.major, sdl.minor, sdl.patch) + " ttf " +
              VersionText(ttf->major, ttf->minor, ttf->patch) + " freetype " +
              VersionText(ftMajor, ftMinor, ftPatch) + " harfbuzz " +
              VersionText(hbMajor, hbMinor, hbPatch) + '\n';
    return source;
}

// Looking up has a side effect: a hit sets `takenWhole_`, which stops EndFirstFrame from replacing
// the pieces. The pointer leads into `pictures_` and ends with the clearing there.
FirstPictures::Label* TextRenderer::Picture(bool drawn, const std::string& key) {
    if (pictures_.empty()) return nullptr;
    auto found = pictures_.find(LabelKey(drawn, key));
    if (found == pictures_.end()) return nullptr;
    takenWhole_ = true;
    return &found->second;
}

// Labels beyond the limit or with too long a side are dropped silently, and a label seen before is
// kept once. `keptLabels_` and `keptPictures_.labels` grow together, in the order of first use.
void TextRenderer::KeepLabel(FirstPictures::Label label) {
    if (keptPictures_.labels.size() >= FirstPictures::Limit ||
        label.width > FirstPictures::LargestSide || label.height > FirstPictures::LargestSide) {
        return;
    }
    std::string key = LabelKey(label.drawn, label.key);
    if (!keptLabelKeys_.insert(key).second) return;
    keptLabels_.push_back(std::move(key));
    keptPictures_.labels.push_back(std::move(label));
}

// Names everything that changes a run's pixels. Face 2 at 24 pixels, made bold, in white Latin is
// "2,24b,Latn,255,255,255,255", then a unit separator and the text. The text comes last, so commas
// in it cannot be taken for fields.
std::string TextRenderer::PieceKey(const Run& run, int pixelSize) {
    std::string key = std::to_string(run.face) + ',' + std::to_string(pixelSize) +
                      (run.fakeBold ? "b," : ",") + (run.script ? run.script : "") + ',' +
                      std::to_string(run.color.r) + ',' + std::to_string(run.color.g) + ',' +
                      std::to_string(run.color.b) + ',' + std::to_string(run.color.a) + '\x1f';
    key += run.utf8;
    return key;
}

// Notes one run for the next start's Prepare. A full list switches `keeping_` off, which ends the
// recording of whole labels too, as Render and Measure look at the same flag.
void TextRenderer::Keep(const Run& run, int pixelSize, bool drawn, const std::string& key) {
    if (kept_.pieces.size() >= FirstText::Limit) {
        keeping_ = false;
        return;
    }
    // A run that is both measured and drawn is noted twice, once under each letter, because
    // Prepare puts widths and pictures in different places.
    if (!keptKeys_.insert((drawn ? "d" : "w") + key).second) return;
    FirstText::Piece piece;
    piece.drawn = drawn;
    piece.face = run.face;
    piece.pixelSize = pixelSize;
    piece.fakeBold = run.fakeBold;
    piece.script = run.script ? run.script : "";
    // A width does not depend on colour, so a measured piece keeps the default one.
    if (drawn) piece.color = run.color;
    piece.utf8 = run.utf8;
    kept_.pieces.push_back(std::move(piece));
}

// The order matters. The thread opening fonts uses `ttf_`, `openLock_` and the mapped files, so it
// is stopped before anything else goes, and the fonts it hands back are closed. SDL_ttf is shut
// down last, after every font. The textures are destroyed here too, so the SDL renderer has to
// outlive this object.
TextRenderer::~TextRenderer() {
    if (ahead_) {
        for (TTF_Font* font : ahead_->Stop()) ttf_->CloseFont(font);
    }
    ahead_.reset();
    for (auto& [key, picture] : ready_) SDL_FreeSurface(picture);
    for (auto& [key, cached] : cache_) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    }
    for (auto& [key, open] : fonts_) {
        if (open.font) ttf_->CloseFont(open.font);
    }
    if (ttfStarted_) ttf_->Quit();
}

bool TextRenderer::Ok() const {
    return ttfStarted_ && !catalog_->Empty();
}

// The label and line-break caches carry the language in their keys, and widths depend on the face
// alone, so nothing has to be emptied. Only the face chain and the line-break rules belong to one
// language.
void TextRenderer::SetLanguage(const std::string& languageCode) {
    if (languageCode == language_) return;
    language_ = languageCode;
    chain_ = &catalog_->Chain(language_);
    lineBreaks_.reset();
}

// Made on first use after a change of language. When ICU has no rules the result is null, and
// BreakParagraph then leaves the paragraph on one line.
icu::BreakIterator* TextRenderer::LineBreaks() {
    if (!lineBreaks_) {
        std::string id = language_;
        // ICU separates the parts of a locale with an underscore, so "pt-BR" becomes "pt_BR".
        std::replace(id.begin(), id.end(), '-', '_');
        UErrorCode status = U_ZERO_ERROR;
        lineBreaks_.reset(icu::BreakIterator::createLineInstance(icu::Locale(id.c_str()), status));
        if (U_FAILURE(status)) {
            Warn(std::string("No line-break rules for ") + language_ + ": " + u_errorName(status));
            lineBreaks_.reset();
        }
    }
    return lineBreaks_.get();
}

// Finds the borders between characters as a reader sees them, such as a letter with its accents.
// It uses the root locale, so SetLanguage does not reset it. When it is null, callers step by
// single code points.
icu::BreakIterator* TextRenderer::Graphemes() {
    if (!graphemes_) {
        UErrorCode status = U_ZERO_ERROR;
        graphemes_.reset(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) graphemes_.reset();
    }
    return graphemes_.get();
}

// Opens a face's file once for all its sizes. Fonts read from the mapped bytes as long as they are
// open, and OpenFontsAhead gives the thread the address of an entry, so entries must stay in
// `files_` while either is in use.
const FontFile& TextRenderer::FileOf(int face) {
    auto found = files_.find(face);
    if (found == files_.end()) {
        found = files_.emplace(face, FontFile(catalog_->GetFace(face).file)).first;
    }
    return found->second;
}

// Gives the open font for a face, size and weight. It tries the cache, then resizing an open font,
// then the fonts opened ahead, and opens one itself only at the end. The cache keeps ownership. A
// failed opening is cached as null, so it is neither tried nor reported again while the entry
// lasts.
TTF_Font* TextRenderer::FontAt(int face, int pixelSize, bool fakeBold) {
    if (!ttfStarted_ || face < 0) return nullptr;
    const auto key = std::make_tuple(face, pixelSize, fakeBold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        found->second.lastUse = ++fontUses_;
        return found->second.font;
    }
    const FontCatalog::Face& info = catalog_->GetFace(face);
    if (!info.trueType) {
        // A face quick to load glyphs at another size but slow to open is opened once and
        // sized on use.
        for (auto open = fonts_.begin(); open != fonts_.end(); ++open) {
            if (std::get<0>(open->first) != face || std::get<2>(open->first) != fakeBold ||
                !open->second.font) {
                continue;
            }
            if (ttf_->SetFontSizeDPI(open->second.font, pixelSize, 72, 72) != 0) {
                Warn("Could not resize font: " + std::string(TTF_GetError()));
                break;
            }
            // Moving the map node to the new key keeps the font and changes only its name: face 3
            // held at 24 becomes face 3 at 32. A pointer taken earlier for size 24 now draws at
            // 32, so callers must ask again before each use.
            auto node = fonts_.extract(open);
            node.key() = key;
            node.mapped().lastUse = ++fontUses_;
            return fonts_.insert(std::move(node)).position->second.font;
        }
    }
    // Opened ahead, or being opened: taken, at the size wanted.
    TTF_Font* font = nullptr;
    if (ahead_) {
        if (const std::optional<FontsAhead::Taken> taken =
                ahead_->Take(face, pixelSize, fakeBold)) {
            font = taken->font;
            // A font opened ahead may have another size than the one needed now. If it cannot be
            // resized it is closed, and the normal opening below takes over.
            if (font && taken->pixelSize != pixelSize &&
                ttf_->SetFontSizeDPI(font, pixelSize, 72, 72) != 0) {
                Warn("Could not resize font: " + std::string(TTF_GetError()));
                CloseFont(font);
                font = nullptr;
            }
        }
    }
    // Makes room by dropping the font used longest ago. Entries whose font failed to open count
    // against the limit too, but have nothing to close.
    if (fonts_.size() >= OpenFontLimit) {
        auto oldest = std::min_element(
            fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        if (oldest->second.font) CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    if (!font) font = NewFont(face, pixelSize, fakeBold);
    // Fonts opened once the recording is over are listed for KeepLaterFonts, so that the next
    // start can open them ahead.
    if (font && !keeping_ && openedLater_.size() < LaterFonts::Limit)
        openedLater_.push_back({face, pixelSize, fakeBold, !info.trueType});
    fonts_[key] = {font, ++fontUses_};
    return font;
}

TTF_Font* TextRenderer::NewFont(int face, int pixelSize, bool fakeBold) {
    const FontCatalog::Face& info = catalog_->GetFace(face);
    TTF_Font* font = OpenFace(*ttf_, openLock_, FileOf(face), info, pixelSize, fakeBold);
    if (!font) Warn("Could not open font " + info.file + ": " + TTF_GetError());
    if (!quiet_) ++fontsOpened_;
    return font;
}

// Static and given all it needs, because the thread of OpenFontsAhead calls it as well. The lock
// covers opening and closing: SDL_ttf keeps one FreeType library for all fonts, and faces must not
// be created or removed in it by two threads at once.
TTF_Font* TextRenderer::OpenFace(const TtfLibrary& ttf, std::mutex& openLock, const FontFile& file,
                                 const FontCatalog::Face& info, int pixelSize, bool fakeBold) {
    const std::lock_guard lock(openLock);
    // 72 dpi makes the point size a pixel size.
    TTF_Font* font = nullptr;
    if (file.Mapped()) {
        // The memory is not copied. The 1 in the next call makes SDL_ttf release `bytes` along
        // with the font, but the mapping itself belongs to `file` and has to stay.
        SDL_RWops* bytes = SDL_RWFromConstMem(file.Data(), static_cast<int>(file.Size()));
        if (bytes) font = ttf.OpenFontIndexDPIRW(bytes, 1, pixelSize, info.index, 72, 72);
    } else {
        font = ttf.OpenFontIndexDPI(info.file.c_str(), pixelSize, info.index, 72, 72);
    }
    if (font && fakeBold) ttf.SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

// Takes the same lock as OpenFace. The destructor closes fonts without it, since the thread has
// ended by then.
void TextRenderer::CloseFont(TTF_Font* font) {
    const std::lock_guard lock(openLock_);
    ttf_->CloseFont(font);
}

// Guesses which fonts will be needed next and opens them on a thread. It runs once, and does
// nothing without labels from the first frame or fonts noted by the last start. FontAt collects
// the results.
void TextRenderer::OpenFontsAhead() {
    if (!Ok() || ahead_ || (firstLabels_.empty() && later_.empty())) return;
    std::vector<FontsAhead::Font> wanted;
    std::set<std::tuple<int, int, bool>> seen;
    auto want = [&](int face, int pixelSize, bool fakeBold) {
        // A face that is resized on use is wanted once per weight, so it is noted under size 0
        // whatever size was asked for. A TrueType face counts separately at each size.
        const bool anySize = !catalog_->GetFace(face).trueType;
        // At most half the open font limit is asked for. The fonts of the last start are offered
        // first, so they get their places before those guessed from labels.
        if (wanted.size() >= OpenFontLimit / 2 ||
            !seen.emplace(face, anySize ? 0 : pixelSize, fakeBold).second) {
            return;
        }
        for (const auto& [key, open] : fonts_) {
            const auto& [openFace, openSize, openBold] = key;
            if (openFace == face && openBold == fakeBold && (anySize || openSize == pixelSize))
                return;
        }
        wanted.push_back({face, pixelSize, fakeBold, anySize});
    };
    for (const FontsAhead::Font& font : later_) want(font.face, font.pixelSize, font.fakeBold);
    for (const std::string& label : firstLabels_) {
        // The key: kind, then the language, the size ("b" when bold), the wrap, for a drawn
        // label the colour and the alignment too, and the text, apart by unit separators.
        std::vector<std::string_view> fields;
        std::string_view rest = std::string_view(label).substr(1);
        const size_t count = label.front() == 'd' ? 5 : 3;
        while (fields.size() < count) {
            const size_t end = rest.find('\x1f');
            if (end == std::string_view::npos) break;
            fields.push_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        if (fields.size() < count) continue;
        // The conversion stops at the "b", so "24b" gives 24. Text that is not a number gives 0
        // and the label is skipped.
        const int pixelSize = std::atoi(std::string(fields[1]).c_str());
        if (pixelSize <= 0) continue;
        // Only the chain's own faces: a character none of them has would start fontconfig.
        const std::vector<int>& chain = catalog_->Chain(std::string(fields[0]));
        for (char32_t c : TextMarkup::PlainText(rest)) {
            if (IsInvisible(c)) continue;
            const auto face = std::find_if(chain.begin(), chain.end(),
                                           [&](int f) { return catalog_->Covers(f, c); });
            if (face == chain.end()) continue;
            const int bold = catalog_->BoldOf(*face, c);
            // Both weights are wanted whatever the label had. If face 3 has the bold face 7, these
            // are 3 and 7 as they are; if it has none, they are 3 plain and 3 with the bold style
            // added.
            want(*face, pixelSize, false);
            want(bold >= 0 ? bold : *face, pixelSize, bold < 0);
        }
    }
    if (wanted.empty()) return;
    // The files are mapped here, where `files_` is kept; the thread reads them as they stay.
    std::map<int, std::pair<const FontFile*, FontCatalog::Face>> sources;
    for (const FontsAhead::Font& font : wanted) {
        sources.try_emplace(font.face, &FileOf(font.face), catalog_->GetFace(font.face));
    }
    // The thread gets addresses into `files_`, its own copies of the face data and the address of
    // `openLock_`, so this object must stay where it is until the thread stops. It calls OpenFace
    // rather than NewFont because the warnings, the counter and `files_` are not guarded against a
    // second thread.
    ahead_ = std::make_unique<FontsAhead>(
        std::move(wanted), [ttf = ttf_, lock = &openLock_,
                            sources = std::move(sources)](const FontsAhead::Font& font) {
            const auto& [file, info] = sources.at(font.face);
            return OpenFace(*ttf, *lock, *file, info, font.pixelSize, font.fakeBold);
        });
}

void TextRenderer::AwaitFontsAhead() {
    if (ahead_) ahead_->Wait();
}

// Lists the fonts to open ahead on the next start: those this start opened late come first, then
// those of the last start while there is room. Nothing is returned when the source is unknown or
// no new font turned up, and that includes a start that opened none.
std::optional<LaterFonts> TextRenderer::KeepLaterFonts() const {
    if (source_.empty()) return std::nullopt;
    LaterFonts kept{source_, openedLater_};
    auto same = [](const FontsAhead::Font& a, const FontsAhead::Font& b) {
        return a.face == b.face && a.fakeBold == b.fakeBold &&
               (a.anySize || a.pixelSize == b.pixelSize);
    };
    for (const FontsAhead::Font& font : later_) {
        if (kept.fonts.size() >= LaterFonts::Limit) break;
        if (std::none_of(kept.fonts.begin(), kept.fonts.end(),
                         [&](const FontsAhead::Font& k) { return same(k, font); }))
            kept.fonts.push_back(font);
    }
    // Nothing opened that the last start had not: the file stays as it is.
    const bool known = std::all_of(openedLater_.begin(), openedLater_.end(), [&](const auto& font) {
        return std::any_of(later_.begin(), later_.end(),
                           [&](const FontsAhead::Font& k) { return same(k, font); });
    });
    if (known || kept.fonts.empty()) return std::nullopt;
    return kept;
}

TextRenderer::FontOpens TextRenderer::Opens() {
    return {fontsOpened_, ahead_ ? ahead_->Opened() : 0};
}

// Cuts the characters from `begin` to `end` into runs that one font can draw in one go. A
// character stays in the current run if the colour matches, the face covers it and the scripts
// agree; otherwise the catalogue chooses a face and usually a new run starts.
TextRenderer::Line TextRenderer::MakeRuns(const std::vector<StyledChar>& text, size_t begin,
                                          size_t end, bool bold, bool ellipsis) {
    Line line;
    const int fallbackFace = chain_->empty() ? -1 : chain_->front();
    auto add = [&](char32_t c, Rgba8 color) {
        const char* script = ScriptOf(c);
        Run* current = line.empty() ? nullptr : &line.back();
        const bool sameColor = current && current->color == color;
        // Shared characters (spaces, digits, punctuation) stay in the run they stand in, so
        // a label is not cut into pieces at every space.
        bool fits = sameColor && catalog_->Covers(current->face, c) &&
                    (!script || !current->script || current->script == script);
        if (!fits) {
            int face = catalog_->FaceFor(*chain_, c);
            bool fakeBold = false;
            // A real bold face is preferred if the catalogue has one for this character. Otherwise
            // the plain face is kept and OpenFace adds the bold style.
            if (face >= 0 && bold) {
                const int boldFace = catalog_->BoldOf(face, c);
                if (boldFace >= 0) {
                    face = boldFace;
                } else {
                    fakeBold = true;
                }
            }
            // No face has the character. It stays with the face of the run before it, or takes the
            // first of the chain, so that the font draws its mark for an unknown character there.
            if (face < 0) {
                face = current ? current->face : fallbackFace;
                fakeBold = current ? current->fakeBold : bold;
            }
            if (sameColor && face == current->face && fakeBold == current->fakeBold &&
                (!script || !current->script)) {
                fits = true;
            } else {
                line.push_back({face, fakeBold, color, {}, script});
                current = &line.back();
            }
        }
        // A run that began with shared characters takes the script of the first letter that has
        // one. In "1. Start" the run opens without a script at "1" and becomes Latin at "S", so
        // the label can stay in one piece.
        if (!current->script) current->script = script;
        if (!IsInvisible(c)) TextMarkup::AppendUtf8(c, &current->utf8);
    };
    for (size_t i = begin; i < end; ++i) add(text[i].codepoint, text[i].color);
    if (ellipsis && !text.empty()) {
        // The ellipsis takes the colour of the last character kept. With an empty span it looks at
        // `begin` instead, held within the text because `begin` may be its end.
        add(Ellipsis, text[std::min(end > begin ? end - 1 : begin, text.size() - 1)].color);
    }
    // An invisible character can open a run without adding text to it, and with an empty chain a
    // run may have no face. Neither can be drawn.
    std::erase_if(line, [](const Run& run) { return run.utf8.empty() || run.face < 0; });
    return line;
}

TTF_Font* TextRenderer::PreparedFont(const Run& run, int pixelSize) {
    TTF_Font* font = FontAt(run.face, pixelSize, run.fakeBold);
    if (font) SetScript(font, run);
    return font;
}

// Fonts are shared by all runs of their face and size, so script and direction must be set before
// each use; otherwise the settings of the previous run would still apply. "Zyyy" is the standard
// code for characters common to all scripts.
void TextRenderer::SetScript(TTF_Font* font, const Run& run) const {
    ttf_->SetFontScriptName(font, run.script ? run.script : "Zyyy");
    // Compared as text, not by address, because Prepare passes script names held in the recorded
    // pieces.
    const bool rtl = run.script && (std::string_view(run.script) == "Arab" ||
                                    std::string_view(run.script) == "Hebr");
    ttf_->SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

SDL_Surface* TextRenderer::RenderPiece(const Run& run, int pixelSize) {
    TTF_Font* font = PreparedFont(run, pixelSize);
    return font ? RenderWith(font, run) : nullptr;
}

// The caller owns the surface, which is null on failure. It is converted to ARGB8888 if need be,
// since BlendOver and DrawnLabel read each pixel as 32 bits in that order.
SDL_Surface* TextRenderer::RenderWith(TTF_Font* font, const Run& run) const {
    SDL_Color color{run.color.r, run.color.g, run.color.b, run.color.a};
    SDL_Surface* piece = ttf_->RenderUTF8_Blended(font, run.utf8.c_str(), color);
    if (piece && piece->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(piece, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(piece);
        piece = converted;
    }
    return piece;
}

// Like PieceKey but without the colour, so one text in two colours shares a measured width.
std::string TextRenderer::WidthKey(const Run& run, int pixelSize) {
    std::string key = std::to_string(run.face) + ',' + std::to_string(pixelSize) +
                      (run.fakeBold ? "b," : ",") + (run.script ? run.script : "") + '\x1f';
    key += run.utf8;
    return key;
}

// A font that is null or cannot measure gives 0, so the run takes no room in the line.
int TextRenderer::MeasureWith(TTF_Font* font, const Run& run) const {
    int w = 0, h = 0;
    if (!font || ttf_->SizeUTF8(font, run.utf8.c_str(), &w, &h) != 0) w = 0;
    return w;
}

// The whole cache is emptied when it is full, which only costs measuring again. A width already
// present is left as it is.
void TextRenderer::KeepWidth(std::string key, int width) {
    if (widths_.size() >= WidthCacheCapacity) widths_.clear();
    widths_.emplace(std::move(key), width);
}

int TextRenderer::RunWidth(const Run& run, int pixelSize) {
    std::string key = WidthKey(run, pixelSize);
    // Noted before the lookup, since a width that Prepare already filled in must be recorded again
    // for the next start.
    if (keeping_) Keep(run, pixelSize, false, key);
    if (auto found = widths_.find(key); found != widths_.end()) return found->second;
    const int w = MeasureWith(PreparedFont(run, pixelSize), run);
    KeepWidth(std::move(key), w);
    return w;
}

int TextRenderer::LineWidth(const Line& line, int pixelSize) {
    int total = 0;
    for (const Run& run : line) total += RunWidth(run, pixelSize);
    return total;
}

// Lays out and measures the whole span each time rather than adding up characters, because shaping
// and kerning make a width more than the sum of its parts. The cached run widths keep the repeated
// tries of the line breaker cheap.
int TextRenderer::SpanWidth(const std::vector<StyledChar>& text, Span span, int pixelSize,
                            bool bold) {
    return LineWidth(MakeRuns(text, span.begin, span.end, bold, span.ellipsis), pixelSize);
}

// Fills lines greedily: each possible break is tried in turn, and when the text up to it no longer
// fits, the line ends at the last break that did. Adds at least one span to `spans` for each
// paragraph.
void TextRenderer::BreakParagraph(const std::vector<StyledChar>& text, size_t begin, size_t end,
                                  const engine::ui::TextSetting& setting,
                                  std::vector<Span>& spans) {
    icu::BreakIterator* breaks = LineBreaks();
    // An empty paragraph still gives a span, so a blank line takes up its height.
    if (begin == end || !breaks) {
        spans.push_back({begin, end});
        return;
    }
    const Utf16 paragraph(text, begin, end);
    const icu::UnicodeString& units = paragraph.units;
    const std::vector<size_t>& charAt = paragraph.charAt;
    // The reverse of `charAt`: the first code unit of a character. With entries 0, 1, 1, 2, 3,
    // character 2 starts at unit 3.
    auto unitOf = [&](size_t index) {
        return static_cast<int32_t>(std::lower_bound(charAt.begin(), charAt.end(), index) -
                                    charAt.begin());
    };
    auto trimmed = [&](size_t a, size_t b) {
        while (b > a && IsSpace(text[b - 1].codepoint)) --b;
        return Span{a, b};
    };
    auto fitsLine = [&](Span span) {
        return SpanWidth(text, span, setting.pixelSize, setting.bold) <= setting.wrapWidth;
    };
    // A word wider than the line breaks between two characters, as few as need be.
    auto splitWord = [&](size_t from, size_t to) {
        icu::BreakIterator* characters = Graphemes();
        size_t cut = from + 1;
        if (characters) {
            characters->setText(units);
            int32_t at = characters->following(unitOf(from));
            cut =
                at == icu::BreakIterator::DONE ? to : std::min(charAt[static_cast<size_t>(at)], to);
            for (at = characters->next(); at != icu::BreakIterator::DONE; at = characters->next()) {
                const size_t next = charAt[static_cast<size_t>(at)];
                if (next > to || !fitsLine({from, next})) break;
                cut = next;
            }
        }
        return Span{from, cut};
    };

    // ICU keeps referring to `units` instead of copying it, so `paragraph` has to live for as long
    // as the iterator walks over it.
    breaks->setText(units);
    size_t start = begin;
    size_t fitted = begin;  // the furthest break whose line still fits
    for (int32_t at = breaks->following(0); at != icu::BreakIterator::DONE; at = breaks->next()) {
        const size_t candidate = charAt[static_cast<size_t>(at)];
        while (start < candidate) {
            if (fitsLine(trimmed(start, candidate))) {
                fitted = candidate;
                break;
            }
            if (fitted > start) {
                spans.push_back(trimmed(start, fitted));
                start = fitted;
                continue;
            }
            // Not even the text up to the first break fits, so the word itself is cut. What is
            // left of it goes round the loop again and may share its line with the following
            // words.
            const Span piece = splitWord(start, candidate);
            spans.push_back(piece);
            start = fitted = piece.end;
        }
    }
    // The last line is still open here. Only when a cut word ended exactly at `end` is nothing
    // left over.
    if (start < end || spans.empty()) spans.push_back(trimmed(start, end));
}

// Finds the longest beginning of the text that fits the wrap width together with an ellipsis. The
// span it returns has `ellipsis` set even if no character had to go.
TextRenderer::Span TextRenderer::Shorten(const std::vector<StyledChar>& text, size_t begin,
                                         size_t end, const engine::ui::TextSetting& setting) {
    // Cuts fall between whole characters as a reader sees them, never inside one.
    std::vector<size_t> cuts{begin};
    const Utf16 part(text, begin, end);
    if (icu::BreakIterator* characters = Graphemes()) {
        characters->setText(part.units);
        for (int32_t at = characters->following(0); at != icu::BreakIterator::DONE;
             at = characters->next()) {
            cuts.push_back(part.charAt[static_cast<size_t>(at)]);
        }
    } else {
        for (size_t i = begin + 1; i <= end; ++i) cuts.push_back(i);
    }
    // Blanks before the cut are dropped, so the ellipsis stands right after the last word.
    auto spanTo = [&](size_t cut) {
        size_t b = cut;
        while (b > begin && IsSpace(text[b - 1].codepoint)) --b;
        return Span{begin, b, true};
    };
    // The longest start that fits with "…" after it; the bare "…" when none does.
    size_t low = 0, high = cuts.size();
    // A binary search that relies on the width growing with the cut. `low` is the best cut so far
    // and `high` the first known not to fit. With cuts 0 to 4 and room for two, it tries 2, which
    // fits, then 3, which does not, and takes 2.
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (SpanWidth(text, spanTo(cuts[middle]), setting.pixelSize, setting.bold) <=
            setting.wrapWidth) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return spanTo(cuts[low]);
}

std::vector<TextRenderer::Span> TextRenderer::BreakLines(const std::vector<StyledChar>& text,
                                                         const engine::ui::TextSetting& setting) {
    std::vector<Span> spans;
    size_t paragraph = 0;
    // The "or equal" gives text that ends in a newline its last empty line: "a" with a newline
    // makes the spans 0 to 1 and 2 to 2. Empty text makes one empty span.
    while (paragraph <= text.size()) {
        size_t end = paragraph;
        while (end < text.size() && text[end].codepoint != '\n') ++end;
        if (setting.wrapWidth > 0) {
            BreakParagraph(text, paragraph, end, setting, spans);
        } else {
            spans.push_back({paragraph, end});
        }
        paragraph = end + 1;
    }
    // A limit of zero or less means no limit. Without a wrap width the limit is not applied, as
    // there is no width to shorten the last line to.
    const size_t maxLines = static_cast<size_t>(std::max(0, setting.maxLines));
    if (maxLines > 0 && setting.wrapWidth > 0 && spans.size() > maxLines) {
        // The last line kept takes the rest of its paragraph, cut off to fit with "…".
        const size_t last = maxLines - 1;
        size_t end = spans[last].end;
        while (end < text.size() && text[end].codepoint != '\n') ++end;
        const size_t begin = spans[last].begin;
        spans.resize(maxLines);
        // Later paragraphs are dropped, and the ellipsis marks that too: "Yes" and "No" on two
        // lines with a limit of one become "Yes…" if that fits.
        spans[last] = Shorten(text, begin, end, setting);
    }
    return spans;
}

// Gives the runs of each line. Only the line breaks are cached, while the runs are made each time
// because they hold the colours, which the key does not name apart from the markup in the text.
std::vector<TextRenderer::Line> TextRenderer::Layout(std::string_view utf8,
                                                     const std::vector<StyledChar>& text,
                                                     const engine::ui::TextSetting& setting) {
    std::vector<Span> computed;
    const std::vector<Span>* spans = &computed;
    if (setting.wrapWidth > 0) {
        std::string key = language_ + '\x1f' + std::to_string(setting.pixelSize) +
                          (setting.bold ? "b" : "") + ',' + std::to_string(setting.wrapWidth) +
                          ',' + std::to_string(setting.maxLines) + '\x1f';
        key += utf8;
        auto found = breaks_.find(key);
        if (found == breaks_.end()) {
            // Emptied before the new entry goes in, so `spans` can point at that entry for the
            // rest of the call.
            if (breaks_.size() >= BreakCacheCapacity) breaks_.clear();
            found = breaks_.emplace(std::move(key), BreakLines(text, setting)).first;
        }
        spans = &found->second;
    } else {
        computed = BreakLines(text, setting);
    }
    std::vector<Line> lines;
    for (const Span& span : *spans) {
        lines.push_back(MakeRuns(text, span.begin, span.end, setting.bold, span.ellipsis));
    }
    return lines;
}

// Takes the largest ascent and descent over all lines, not line by line, so that every line of a
// label has the same height even when one of them uses a taller font.
void TextRenderer::LineMetrics(const std::vector<Line>& lines, int pixelSize, int* ascent,
                               int* descent) {
    *ascent = 0;
    *descent = 0;
    auto take = [&](int face, bool fakeBold) {
        TTF_Font* font = FontAt(face, pixelSize, fakeBold);
        if (!font) return;
        *ascent = std::max(*ascent, ttf_->FontAscent(font));
        *descent = std::max(*descent, ttf_->FontHeight(font) - ttf_->FontAscent(font));
    };
    for (const Line& line : lines) {
        for (const Run& run : line) take(run.face, run.fakeBold);
    }
    // A label without visible characters has no runs to ask, so the first face of the chain gives
    // the height.
    if (*ascent == 0 && !chain_->empty()) take(chain_->front(), false);
}

// Draws all runs first, because the canvas size and the alignment depend on their widths, and then
// lays them on one canvas. The caller owns the canvas, which is null when there is nothing to
// draw.
SDL_Surface* TextRenderer::Compose(const std::vector<Line>& lines, int pixelSize, float lineSpacing,
                                   TextAlign align) {
    int ascent = 0, descent = 0;
    LineMetrics(lines, pixelSize, &ascent, &descent);
    std::vector<std::vector<SDL_Surface*>> pieces(lines.size());
    std::vector<int> widths(lines.size(), 0);
    int width = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        for (const Run& run : lines[l]) {
            SDL_Surface* piece = nullptr;
            if (keeping_ || !ready_.empty()) {
                const std::string key = PieceKey(run, pixelSize);
                if (keeping_) Keep(run, pixelSize, true, key);
                // A prepared surface is used once. Taking it out of `ready_` passes its ownership
                // to `pieces`, so neither EndFirstFrame nor the destructor frees it a second time.
                if (auto ready = ready_.find(key); ready != ready_.end()) {
                    piece = ready->second;
                    ready_.erase(ready);
                }
            }
            if (!piece) piece = RenderPiece(run, pixelSize);
            // A piece that failed is stored as null too, since the second loop finds the run of
            // `pieces[l][r]` at the same place in `lines`.
            pieces[l].push_back(piece);
            if (piece) widths[l] += piece->w;
        }
        width = std::max(width, widths[l]);
    }
    const int lineHeight = ascent + descent;
    const int height =
        engine::ui::BlockHeight(static_cast<int>(lines.size()), lineHeight, lineSpacing);
    SDL_Surface* canvas = nullptr;
    if (width > 0 && height > 0) {
        // SDL clears a new surface, so the canvas starts out transparent and BlendOver copies the
        // first pixel laid on each spot.
        canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (canvas) SDL_LockSurface(canvas);
    for (size_t l = 0; l < lines.size(); ++l) {
        int x = 0;
        // A line of 150 pixels in a label of 200 starts at 25 when centred and at 50 when set to
        // the right.
        if (align == TextAlign::Center) x = (width - widths[l]) / 2;
        if (align == TextAlign::Right) x = width - widths[l];
        for (size_t r = 0; r < pieces[l].size(); ++r) {
            SDL_Surface* piece = pieces[l][r];
            if (!piece) continue;
            if (canvas) {
                // Asked for again because a face resized on use may have had another size since
                // the piece was drawn. The difference in ascent puts all runs on one baseline:
                // with a line ascent of 30 and a font ascent of 22 the piece starts 8 pixels
                // lower.
                TTF_Font* font = FontAt(lines[l][r].face, pixelSize, lines[l][r].fakeBold);
                const int top = engine::ui::LineTop(static_cast<int>(l), lineHeight, lineSpacing) +
                                ascent - ttf_->FontAscent(font);
                SDL_LockSurface(piece);
                BlendOver(piece, canvas, x, top);
                SDL_UnlockSurface(piece);
            }
            x += piece->w;
            // Freed even when no canvas could be made, as this loop is the last owner of the
            // pieces.
            SDL_FreeSurface(piece);
        }
    }
    if (canvas) SDL_UnlockSurface(canvas);
    return canvas;
}

// Returns a texture the cache owns. The caller must not destroy it and should ask again each time
// it draws, because a later call may evict it. The sizes are 0 whenever the result is null.
SDL_Texture* TextRenderer::Render(std::string_view utf8, const engine::ui::TextSetting& setting,
                                  SDL_Color color, TextAlign align, int* width, int* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    if (!Ok() || utf8.empty() || setting.pixelSize <= 0) return nullptr;
    // OpenFontsAhead takes this key apart: language, size, wrap, colour and alignment each end
    // with a unit separator, followed by the text. A change here has to be made there as well.
    std::string key = language_ + '\x1f' + std::to_string(setting.pixelSize) +
                      (setting.bold ? "b" : "") + '\x1f' + std::to_string(setting.wrapWidth) + ',' +
                      std::to_string(setting.maxLines) + ',' + std::to_string(setting.lineSpacing) +
                      '\x1f' + std::to_string(color.r) + ',' + std::to_string(color.g) + ',' +
                      std::to_string(color.b) + ',' + std::to_string(color.a) + '\x1f' +
                      std::to_string(static_cast<int>(align)) + '\x1f';
    key += utf8;
    auto found = cache_.find(key);
    if (found != cache_.end()) {
        // Moves the entry to the front of the list without copying it, so the stored `age`
        // iterators stay valid.
        ages_.splice(ages_.begin(), ages_, found->second.age);
        if (width) *width = found->second.width;
        if (height) *height = found->second.height;
        return found->second.texture;
    }

    // A label of the last start's first frame, taken whole; otherwise laid out and drawn.
    FirstPictures::Label* picture = Picture(true, key);
    SDL_Surface* surface = nullptr;
    if (picture) {
        if (picture->width > 0 && picture->height > 0) {
            // This surface borrows the pixels of the recorded label. It must be freed before the
            // label is moved on to KeepLabel further down.
            surface = SDL_CreateRGBSurfaceWithFormatFrom(picture->pixels.data(), picture->width,
                                                         picture->height, 32, picture->width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
        }
    } else {
        const auto text = TextMarkup::Parse(utf8, {color.r, color.g, color.b, color.a});
        surface =
            Compose(Layout(utf8, text, setting), setting.pixelSize, setting.lineSpacing, align);
    }
    // What this start's first frame drew, kept whole for the next one.
    FirstPictures::Label drawn;
    // The pixels have to be copied while the surface still exists. `keeping_` is read after
    // Compose, which may have switched it off.
    if (keeping_ && !picture) drawn = DrawnLabel(key, surface);
    // A label without pixels or texture is cached too, as null with size 0, so it is not laid out
    // again until it is evicted.
    Cached entry;
    if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            // Text drawn larger or smaller than made (a label's scale animation) is filtered;
            // drawn at its size on whole pixels, filtering leaves every pixel as it is.
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            entry.width = surface->w;
            entry.height = surface->h;
        }
        SDL_FreeSurface(surface);
    }
    // A label that was taken whole is recorded again, so an unchanged first frame gives the same
    // list and nothing has to be stored.
    if (keeping_) KeepLabel(picture ? std::move(*picture) : std::move(drawn));
    const size_t bytes = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4;
    // Evicts from the old end until both the number of labels and their bytes leave room. A label
    // bigger than the byte limit empties the cache and is then stored all the same.
    while (!ages_.empty() &&
           (cache_.size() >= CacheCapacity || cachedBytes_ + bytes > CacheBytes)) {
        auto oldest = cache_.find(ages_.back());
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        cachedBytes_ -= static_cast<size_t>(oldest->second.width) *
                        static_cast<size_t>(oldest->second.height) * 4;
        cache_.erase(oldest);
        ages_.pop_back();
    }
    cachedBytes_ += bytes;
    // The list needs its own copy of the key, so this has to come before the key is moved into the
    // map.
    ages_.push_front(key);
    entry.age = ages_.begin();
    cache_.emplace(std::move(key), entry);
    if (width) *width = entry.width;
    if (height) *height = entry.height;
    return entry.texture;
}

engine::ui::TextExtent TextRenderer::Measure(std::string_view utf8,
                                             const engine::ui::TextSetting& setting) {
    engine::ui::TextExtent extent;
    if (!Ok() || utf8.empty() || setting.pixelSize <= 0) return extent;
    std::string key;
    // Only a recorded label needs a key, as measured sizes have no cache of their own. Later calls
    // are helped by the cached breaks and widths. The key ends after three fields, since a size
    // has no colour or alignment.
    if (keeping_) {
        key = language_ + '\x1f' + std::to_string(setting.pixelSize) + (setting.bold ? "b" : "") +
              '\x1f' + std::to_string(setting.wrapWidth) + ',' + std::to_string(setting.maxLines) +
              ',' + std::to_string(setting.lineSpacing) + '\x1f';
        key += utf8;
        if (const FirstPictures::Label* picture = Picture(false, key)) {
            extent = {picture->width, picture->height};
            // Copied and not moved, because the same label may be measured again within the first
            // frame.
            KeepLabel(*picture);
            return extent;
        }
    }
    extent = MeasureLaidOut(utf8, setting);
    if (keeping_) KeepLabel({std::move(key), false, extent.width, extent.height, {}});
    return extent;
}

engine::ui::TextExtent TextRenderer::MeasureLaidOut(std::string_view utf8,
                                                    const engine::ui::TextSetting& setting) {
    engine::ui::TextExtent extent;
    const auto lines = Layout(utf8, TextMarkup::Parse(utf8, {}), setting);
    int ascent = 0, descent = 0;
    LineMetrics(lines, setting.pixelSize, &ascent, &descent);
    for (const Line& line : lines) {
        extent.width = std::max(extent.width, LineWidth(line, setting.pixelSize));
    }
    // Text without width has no height either, just as Compose makes no canvas for it.
    if (extent.width > 0)
        extent.height = engine::ui::BlockHeight(static_cast<int>(lines.size()), ascent + descent,
                                                setting.lineSpacing);
    return extent;
}

// Asks only for faces, so it can answer even when SDL_ttf did not start. Text that is empty or
// wholly invisible counts as renderable if the catalogue has a face at all.
bool TextRenderer::CanRender(std::string_view utf8) {
    if (catalog_->Empty()) return false;
    for (char32_t c : TextMarkup::PlainText(utf8)) {
        if (IsInvisible(c)) continue;
        if (catalog_->FaceFor(*chain_, c) < 0) return false;
    }
    return true;
}

std::string TextRenderer::FamilyFor(char32_t codepoint, bool bold) {
    int face = catalog_->FaceFor(*chain_, codepoint);
    // Unlike MakeRuns, this does not fall back to the plain face: a character without a real bold
    // face gives an empty name.
    if (face >= 0 && bold) face = catalog_->BoldOf(face, codepoint);
    return face < 0 ? std::string() : catalog_->GetFace(face).family;
}

std::vector<std::u32string> TextRenderer::Lines(std::string_view utf8,
                                                const engine::ui::TextSetting& setting) {
    const auto text = TextMarkup::Parse(utf8, {});
    std::vector<std::u32string> lines;
    // Uses the same BreakLines as drawing does, but without the cache. The ellipsis is added by
    // hand because a span only flags it.
    for (const Span& span : BreakLines(text, setting)) {
        std::u32string& line = lines.emplace_back();
        for (size_t i = span.begin; i < span.end; ++i) {
            if (!IsInvisible(text[i].codepoint)) line += text[i].codepoint;
        }
        if (span.ellipsis) line += Ellipsis;
    }
    return lines;
}

}  // namespace tilerise::sdl
