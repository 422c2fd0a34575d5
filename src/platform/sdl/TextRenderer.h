#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/sdl/FirstPictures.h"
#include "platform/sdl/FirstText.h"
#include "platform/sdl/FontCatalog.h"
#include "platform/sdl/FontFile.h"
#include "platform/sdl/FontsAhead.h"
#include "platform/sdl/LaterFonts.h"
#include "platform/sdl/TextMarkup.h"
#include "platform/sdl/TextSource.h"
#include "platform/sdl/TtfLibrary.h"

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace tilerise::sdl {

// Draws labels into textures with SDL2_ttf. Each character goes to the first font of the
// current language's chain that has it, so mixed scripts in one label (a Turkish name in a
// Japanese sentence, digits in Thai) render without missing glyphs; bold text takes each
// script's bold face. Lines break where the language's rules allow (ICU), with dictionaries
// for the scripts that write no spaces between words. Textures are cached and owned by this
// object; a returned texture stays valid until this object is destroyed or other texts have
// pushed it out of the cache (at least the current frame's worth: the cache keeps
// `CacheCapacity` texts and `CacheBytes` of pixels, least recently used out first).
// It keeps the pieces its first frame measured and drew (FirstText), and one made by `Prepare`
// measures and draws the pieces of an earlier start's first frame ahead, on another thread.
// It keeps that frame's labels whole as well (FirstPictures): prepared with the labels of a
// start that had the same fonts and program, its first frame takes them as they were and
// needs no font at all. Once that frame is on screen, `OpenFontsAhead` opens the fonts the next
// texts are likely to want on another thread (FontsAhead), so that they find them open.
class TextRenderer : public TextSource {
  public:
    static constexpr size_t CacheCapacity = 512;
    static constexpr size_t CacheBytes = 32u << 20;
    // Open fonts, one per face, size and emboldening, each keeping the glyphs it has drawn (one
    // per face and emboldening, sized on use, for faces slow to open and quick to load glyphs
    // in); they share their face's file, mapped into memory once.
    static constexpr size_t OpenFontLimit = 64;

    // Without a catalog it reads the installed fonts itself.
    explicit TextRenderer(SDL_Renderer* renderer, std::unique_ptr<FontCatalog> catalog = nullptr);
    // Made on another thread before the window has a renderer: opens the fonts, measures and
    // draws the pieces of `first` and logs nothing (the log belongs to the game's thread).
    // When `pictures` were made from the same fonts by the same program, read from the same
    // font cache file, its labels are taken instead and nothing is drawn ahead.
    // `Attach` hands it its renderer on the game's thread and reports what went wrong.
    // `later` are the fonts the last start opened after its first frame, believed with the same
    // source as the pictures.
    static std::unique_ptr<TextRenderer> Prepare(std::unique_ptr<FontCatalog> catalog,
                                                 const FirstText& first,
                                                 FirstPictures pictures = {},
                                                 const LaterFonts& later = {});
    void Attach(SDL_Renderer* renderer);
    ~TextRenderer() override;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when no font could be found at all; Render then returns null.
    bool Ok() const;
    // An ICU locale id ("en", "zh_Hans", "zh_Hant", "ja", "th", ...): picks the CJK face, the
    // order in which the fonts are tried and the line-breaking rules.
    void SetLanguage(const std::string& languageCode);
    std::string_view Language() const override { return language_; }

    SDL_Texture* Render(std::string_view utf8, const engine::ui::TextSetting& setting,
                        SDL_Color color, TextAlign align, int* width, int* height) override;
    // The size Render gives, without making a texture.
    engine::ui::TextExtent Measure(std::string_view utf8,
                                   const engine::ui::TextSetting& setting) override;
    bool CanRender(std::string_view utf8) override;

    // What was measured and drawn since this object was made; from now on nothing more is
    // kept, and pictures prepared but not used are let go. Nullopt when it is what `Prepare`
    // was given, so an unchanged first frame writes no file, and when some labels were taken
    // whole from the first pictures, whose pieces are not known. `pictures` gets the labels
    // whole, or nullopt when they are the ones `Prepare` took or this object was not made by
    // `Prepare`.
    std::optional<FirstText> EndFirstFrame(std::optional<FirstPictures>* pictures = nullptr);

    // After the first frame: opens, on a thread of its own, the fonts the last start opened
    // after its first frame, then the faces and sizes of this frame's labels and their bold or
    // regular counterparts, those that are not open yet. A text that wants
    // one of them before it is open waits for it, or opens it itself when its turn has not
    // come; none is opened twice. Stopped, after the font being opened, when this object goes.
    void OpenFontsAhead();
    // Until every font `OpenFontsAhead` began with is open or was wanted first.
    void AwaitFontsAhead();
    // The fonts opened since `Attach` (or since made, for one not made by `Prepare`): on the
    // thread that draws the texts, and on the one that opens them ahead.
    struct FontOpens {
        int drawing = 0, ahead = 0;
        bool operator==(const FontOpens&) const = default;
    };
    FontOpens Opens();
    // The fonts opened after the first frame by the last start and this one, for the next
    // start to open ahead; nullopt when they are the ones `Prepare` was given.
    std::optional<LaterFonts> KeepLaterFonts() const;

    // The family of the font that draws `codepoint` in the current language; empty if none.
    std::string FamilyFor(char32_t codepoint, bool bold = false);
    // The text as it would be broken into lines (markup taken out), for checking the breaks.
    std::vector<std::u32string> Lines(std::string_view utf8,
                                      const engine::ui::TextSetting& setting);

  private:
    struct Run {
        int face;
        bool fakeBold;  // the face has no bold file of its own: SDL_ttf emboldens it
        Rgba8 color;
        std::string utf8;
        const char* script = nullptr;  // ISO 15924 tag for shaping; null for digits, spaces
    };
    using Line = std::vector<Run>;
    TextRenderer(SDL_Renderer* renderer, std::unique_ptr<FontCatalog> catalog, bool quiet);
    // Where the lines of a text begin and end; `ellipsis` ends the line with "…".
    struct Span {
        size_t begin, end;
        bool ellipsis = false;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::list<std::string>::iterator age;
    };

    // The face at the size, emboldened by SDL_ttf when `fakeBold`.
    TTF_Font* FontAt(int face, int pixelSize, bool fakeBold = false);
    const FontFile& FileOf(int face);
    Line MakeRuns(const std::vector<StyledChar>& text, size_t begin, size_t end, bool bold,
                  bool ellipsis);
    int SpanWidth(const std::vector<StyledChar>& text, Span span, int pixelSize, bool bold);
    // A run's width, shaped once: line breaking measures each line as it grows, and a text is
    // measured line by line again once broken.
    int RunWidth(const Run& run, int pixelSize);
    int LineWidth(const Line& line, int pixelSize);
    std::vector<Span> BreakLines(const std::vector<StyledChar>& text,
                                 const engine::ui::TextSetting& setting);
    void BreakParagraph(const std::vector<StyledChar>& text, size_t begin, size_t end,
                        const engine::ui::TextSetting& setting, std::vector<Span>& spans);
    // The longest start of [begin, end) that, with "…" after it, fits the width.
    Span Shorten(const std::vector<StyledChar>& text, size_t begin, size_t end,
                 const engine::ui::TextSetting& setting);
    std::vector<Line> Layout(std::string_view utf8, const std::vector<StyledChar>& text,
                             const engine::ui::TextSetting& setting);
    TTF_Font* PreparedFont(const Run& run, int pixelSize);
    // A new font of the face at the size, emboldened by SDL_ttf when `fakeBold`.
    TTF_Font* NewFont(int face, int pixelSize, bool fakeBold);
    // The same from the face's file (mapped, else by its path), on any thread: fonts are
    // opened and closed under `openLock_` while fonts are opened ahead.
    static TTF_Font* OpenFace(const TtfLibrary& ttf, std::mutex& openLock, const FontFile& file,
                              const FontCatalog::Face& info, int pixelSize, bool fakeBold);
    void CloseFont(TTF_Font* font);
    void SetScript(TTF_Font* font, const Run& run) const;
    // The run drawn on its own, in ARGB8888; null when it draws nothing.
    SDL_Surface* RenderPiece(const Run& run, int pixelSize);
    SDL_Surface* RenderWith(TTF_Font* font, const Run& run) const;
    static std::string WidthKey(const Run& run, int pixelSize);
    int MeasureWith(TTF_Font* font, const Run& run) const;
    void KeepWidth(std::string key, int width);
    void Keep(const Run& run, int pixelSize, bool drawn, const std::string& key);
    static std::string PieceKey(const Run& run, int pixelSize);
    void Warn(const std::string& text);
    // The fonts' files and the libraries and program that draw with them; empty when some of
    // it cannot be known.
    std::string Source() const;
    // The label taken whole for `key` (drawn or measured); null when there is none.
    FirstPictures::Label* Picture(bool drawn, const std::string& key);
    void KeepLabel(FirstPictures::Label label);
    engine::ui::TextExtent MeasureLaidOut(std::string_view utf8,
                                          const engine::ui::TextSetting& setting);
    void LineMetrics(const std::vector<Line>& lines, int pixelSize, int* ascent, int* descent);
    SDL_Surface* Compose(const std::vector<Line>& lines, int pixelSize, float lineSpacing,
                         TextAlign align);
    icu::BreakIterator* LineBreaks();
    icu::BreakIterator* Graphemes();

    SDL_Renderer* renderer_;
    const TtfLibrary* ttf_ = nullptr;
    bool ttfStarted_ = false;
    // Made on another thread: warnings wait for `Attach`.
    bool quiet_ = false;
    std::vector<std::string> heldWarnings_;
    // The first frame's pieces, as they come (each once), until `EndFirstFrame`.
    bool keeping_ = true;
    FirstText kept_;
    std::unordered_set<std::string> keptKeys_;
    FirstText prepared_;
    // Pictures of pieces drawn ahead by `Prepare`, by `PieceKey`; each is used once.
    std::unordered_map<std::string, SDL_Surface*> ready_;
    // What made this object's labels (set by `Prepare`), the labels taken whole from the last
    // start by kind and key, their keys in the order it kept them, and this frame's labels.
    std::string source_;
    std::unordered_map<std::string, FirstPictures::Label> pictures_;
    std::vector<std::string> preparedLabels_;
    bool takenWhole_ = false;
    FirstPictures keptPictures_;
    std::vector<std::string> keptLabels_;
    std::unordered_set<std::string> keptLabelKeys_;
    std::unique_ptr<FontCatalog> catalog_;
    std::string language_ = "en";
    const std::vector<int>* chain_ = nullptr;
    std::unique_ptr<icu::BreakIterator> lineBreaks_;
    std::unique_ptr<icu::BreakIterator> graphemes_;
    std::map<int, FontFile> files_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    // By face, pixel size and emboldening.
    std::map<std::tuple<int, int, bool>, OpenFont> fonts_;
    std::uint64_t fontUses_ = 0;
    int fontsOpened_ = 0;
    // FreeType lets threads share its library as long as faces are opened and closed one at a
    // time; each font is then used by one thread only (see FontsAhead).
    std::mutex openLock_;
    // The first frame's labels by kind and key, for the fonts to open ahead, and those fonts.
    std::vector<std::string> firstLabels_;
    std::unique_ptr<FontsAhead> ahead_;
    // The fonts the last start opened after its first frame, and those this one opened since.
    std::vector<FontsAhead::Font> later_, openedLater_;
    // Where wrapped texts broke into lines: a label is measured and then drawn with the same
    // setting, and finding the breaks is most of the work.
    static constexpr size_t BreakCacheCapacity = 1024;
    std::unordered_map<std::string, std::vector<Span>> breaks_;
    // Run widths by face, size, emboldening, script and text.
    static constexpr size_t WidthCacheCapacity = 4096;
    std::unordered_map<std::string, int> widths_;
    std::unordered_map<std::string, Cached> cache_;
    std::list<std::string> ages_;  // most recently used first
    size_t cachedBytes_ = 0;
};

}  // namespace tilerise::sdl
