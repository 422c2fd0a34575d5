#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/FontCatalog.h"
#include "platform/sdl/TextMarkup.h"

namespace tilerise::sdl {

enum class TextAlign { Left, Center, Right };

// Draws labels into textures with SDL2_ttf. Each character goes to the first font of the
// current language's chain that has it, so mixed scripts in one label (a Turkish name in a
// Japanese sentence, digits in Thai) render without missing glyphs. Textures are cached and
// owned by this object; a returned texture stays valid until this object is destroyed or
// other texts have pushed it out of the cache (at least the current frame's worth: the cache
// keeps `CacheCapacity` texts and `CacheBytes` of pixels, least recently used out first).
class TextRenderer {
  public:
    static constexpr size_t CacheCapacity = 512;
    static constexpr size_t CacheBytes = 32u << 20;
    // Open fonts, one per face whatever the size; a CJK face costs a few megabytes.
    static constexpr size_t OpenFontLimit = 24;

    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when no font could be found at all; Render then returns null.
    bool Ok() const;
    // "en", "zh-Hans", "zh-Hant", "ja", "ko", "th", ...: picks the CJK face and the order in
    // which the fonts are tried.
    void SetLanguage(const std::string& languageCode);
    const std::string& Language() const { return language_; }

    // One texture of the text; "\n" starts a new line. `<color=...>` markup in the text
    // overrides `color`. Null (and a size of 0 x 0) for an empty text or when no font works.
    SDL_Texture* Render(const std::string& utf8, int pixelSize, SDL_Color color, int* width,
                        int* height);
    // The same, wrapped at spaces (and between CJK characters) to at most `wrapWidth` pixels.
    SDL_Texture* RenderWrapped(const std::string& utf8, int pixelSize, SDL_Color color,
                               int wrapWidth, TextAlign align, int* width, int* height);
    // The size Render would give, without making a texture.
    void Measure(const std::string& utf8, int pixelSize, int* width, int* height);

    // Whether every character of the text (markup aside) has a glyph in an installed font.
    bool CanRender(const std::string& utf8);
    // The family of the font that draws `codepoint` in the current language; empty if none.
    std::string FamilyFor(char32_t codepoint);

  private:
    struct Run {
        int face;
        Rgba8 color;
        std::string utf8;
        const char* script = nullptr;  // ISO 15924 tag for shaping; null for digits, spaces
    };
    using Line = std::vector<Run>;
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::list<std::string>::iterator age;
    };

    TTF_Font* FontAt(int face, int pixelSize);
    std::vector<Line> Layout(const std::vector<StyledChar>& text, int pixelSize, int wrapWidth);
    Line MakeRuns(const std::vector<StyledChar>& text, size_t begin, size_t end);
    int LineWidth(const Line& line, int pixelSize);
    static void PrepareFont(TTF_Font* font, const Run& run);
    void LineMetrics(const std::vector<Line>& lines, int pixelSize, int* ascent, int* descent);
    SDL_Surface* Compose(const std::vector<Line>& lines, int pixelSize, TextAlign align);
    SDL_Texture* RenderCached(const std::string& utf8, int pixelSize, SDL_Color color,
                              int wrapWidth, TextAlign align, int* width, int* height);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    FontCatalog catalog_;
    std::string language_ = "en";
    const std::vector<int>* chain_ = nullptr;
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        std::uint64_t lastUse = 0;
    };
    std::map<int, OpenFont> fonts_;
    std::uint64_t fontUses_ = 0;
    std::unordered_map<std::string, Cached> cache_;
    std::list<std::string> ages_;  // most recently used first
    size_t cachedBytes_ = 0;
};

}  // namespace tilerise::sdl
