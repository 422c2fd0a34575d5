#include "platform/sdl/TextRenderer.h"

#include <algorithm>

#include "engine/Log.h"

namespace tilerise::sdl {

namespace {

// The script of a character for shaping; null for characters every script shares.
const char* ScriptOf(char32_t c) {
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
    return nullptr;
}

// Lines may break after these, as well as at spaces.
bool IsCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks never begin a line and opening ones never end it, so a wrap keeps "。" or "」"
// with the word before it and "「" with the word after it.
bool NoLineStart(char32_t c) {
    static constexpr char32_t marks[] = {U'、', U'。', U'，', U'．', U'！', U'？', U'：', U'；',
                                         U'）', U'」', U'』', U'】', U'〉', U'》', U'ー', U'・',
                                         U'.',  U',',  U'!',  U'?',  U':',  U';',  U')'};
    for (char32_t m : marks)
        if (c == m) return true;
    return false;
}

bool NoLineEnd(char32_t c) {
    return c == U'「' || c == U'『' || c == U'（' || c == U'【' || c == U'〈' || c == U'《' ||
           c == U'(';
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters that draw nothing and so need no glyph.
bool IsInvisible(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        engine::Log::Warning(std::string("SDL_ttf could not start: ") + TTF_GetError());
    } else {
        ttfStarted_ = true;
    }
    chain_ = &catalog_.Chain(language_);
}

TextRenderer::~TextRenderer() {
    for (auto& [key, cached] : cache_) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    }
    for (auto& [key, open] : fonts_) {
        if (open.font) TTF_CloseFont(open.font);
    }
    if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::Ok() const {
    return ttfStarted_ && !catalog_.Empty();
}

void TextRenderer::SetLanguage(const std::string& languageCode) {
    if (languageCode == language_) return;
    language_ = languageCode;
    chain_ = &catalog_.Chain(language_);
}

TTF_Font* TextRenderer::FontAt(int face, int pixelSize) {
    if (!ttfStarted_ || face < 0) return nullptr;
    auto found = fonts_.find(face);
    if (found != fonts_.end()) {
        OpenFont& open = found->second;
        open.lastUse = ++fontUses_;
        // One open font per face, sized on use: opening a face again for every size costs a
        // read of the file and, for the large CJK collection, megabytes each.
        if (open.font && open.pixelSize != pixelSize) {
            if (TTF_SetFontSizeDPI(open.font, pixelSize, 72, 72) == 0) {
                open.pixelSize = pixelSize;
            } else {
                engine::Log::Warning("Could not resize font: " + std::string(TTF_GetError()));
            }
        }
        return open.font;
    }
    if (fonts_.size() >= OpenFontLimit) {
        auto oldest = std::min_element(
            fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    const FontCatalog::Face& info = catalog_.GetFace(face);
    // 72 dpi makes the point size a pixel size.
    TTF_Font* font = TTF_OpenFontIndexDPI(info.file.c_str(), pixelSize, info.index, 72, 72);
    if (!font) {
        engine::Log::Warning("Could not open font " + info.file + ": " + TTF_GetError());
    }
    fonts_[face] = {font, pixelSize, ++fontUses_};
    return font;
}

TextRenderer::Line TextRenderer::MakeRuns(const std::vector<StyledChar>& text, size_t begin,
                                          size_t end) {
    Line line;
    int fallbackFace = chain_->empty() ? -1 : chain_->front();
    for (size_t i = begin; i < end; ++i) {
        char32_t c = text[i].codepoint;
        const char* script = ScriptOf(c);
        Run* current = line.empty() ? nullptr : &line.back();
        bool sameColor = current && current->color == text[i].color;
        // Shared characters (spaces, digits, punctuation) stay in the run they stand in, so
        // a label is not cut into pieces at every space.
        bool fits = sameColor && catalog_.Covers(current->face, c) &&
                    (!script || !current->script || current->script == script);
        if (!fits) {
            int face = catalog_.FaceFor(*chain_, c);
            if (face < 0) face = current ? current->face : fallbackFace;
            if (sameColor && face == current->face && (!script || !current->script)) {
                fits = true;
            } else {
                line.push_back({face, text[i].color, {}, script});
                current = &line.back();
            }
        }
        if (!current->script) current->script = script;
        if (!IsInvisible(c)) TextMarkup::AppendUtf8(c, &current->utf8);
    }
    std::erase_if(line, [](const Run& run) { return run.utf8.empty() || run.face < 0; });
    return line;
}

void TextRenderer::PrepareFont(TTF_Font* font, const Run& run) {
    TTF_SetFontScriptName(font, run.script ? run.script : "Zyyy");
    bool rtl = run.script &&
               (std::string_view(run.script) == "Arab" || std::string_view(run.script) == "Hebr");
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

int TextRenderer::LineWidth(const Line& line, int pixelSize) {
    int total = 0;
    for (const Run& run : line) {
        TTF_Font* font = FontAt(run.face, pixelSize);
        if (!font) continue;
        PrepareFont(font, run);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, run.utf8.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

std::vector<TextRenderer::Line> TextRenderer::Layout(const std::vector<StyledChar>& text,
                                                     int pixelSize, int wrapWidth) {
    std::vector<Line> lines;
    auto trimmedLine = [&](size_t begin, size_t end) {
        while (end > begin && IsSpace(text[end - 1].codepoint)) --end;
        lines.push_back(MakeRuns(text, begin, end));
    };
    size_t paragraph = 0;
    while (paragraph <= text.size()) {
        size_t end = paragraph;
        while (end < text.size() && text[end].codepoint != '\n') ++end;
        if (wrapWidth <= 0) {
            lines.push_back(MakeRuns(text, paragraph, end));
        } else {
            size_t start = paragraph;
            size_t lastBreak = 0;
            size_t i = start;
            while (i < end) {
                int width = LineWidth(MakeRuns(text, start, i + 1), pixelSize);
                if (width > wrapWidth && i > start && !IsSpace(text[i].codepoint)) {
                    size_t cut = lastBreak > start ? lastBreak : i;
                    trimmedLine(start, cut);
                    start = cut;
                    while (start < end && IsSpace(text[start].codepoint)) ++start;
                    lastBreak = 0;
                    i = start;
                    continue;
                }
                char32_t c = text[i].codepoint;
                const bool hasNext = i + 1 < end;
                const bool nextCjk = hasNext && IsCjk(text[i + 1].codepoint);
                const bool keepTogether =
                    NoLineEnd(c) || (hasNext && NoLineStart(text[i + 1].codepoint));
                if ((IsSpace(c) || IsCjk(c) || nextCjk) && !keepTogether) lastBreak = i + 1;
                ++i;
            }
            trimmedLine(start, end);
        }
        paragraph = end + 1;
    }
    return lines;
}

void TextRenderer::LineMetrics(const std::vector<Line>& lines, int pixelSize, int* ascent,
                               int* descent) {
    *ascent = 0;
    *descent = 0;
    auto take = [&](int face) {
        TTF_Font* font = FontAt(face, pixelSize);
        if (!font) return;
        *ascent = std::max(*ascent, TTF_FontAscent(font));
        *descent = std::max(*descent, TTF_FontHeight(font) - TTF_FontAscent(font));
    };
    for (const Line& line : lines) {
        for (const Run& run : line) take(run.face);
    }
    if (*ascent == 0 && !chain_->empty()) take(chain_->front());
}

SDL_Surface* TextRenderer::Compose(const std::vector<Line>& lines, int pixelSize, TextAlign align) {
    int ascent = 0, descent = 0;
    LineMetrics(lines, pixelSize, &ascent, &descent);
    std::vector<std::vector<SDL_Surface*>> pieces(lines.size());
    std::vector<int> widths(lines.size(), 0);
    int width = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        for (const Run& run : lines[l]) {
            TTF_Font* font = FontAt(run.face, pixelSize);
            SDL_Surface* piece = nullptr;
            if (font) {
                PrepareFont(font, run);
                SDL_Color color{run.color.r, run.color.g, run.color.b, run.color.a};
                piece = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), color);
            }
            pieces[l].push_back(piece);
            if (piece) widths[l] += piece->w;
        }
        width = std::max(width, widths[l]);
    }
    int lineHeight = ascent + descent;
    int height = lineHeight * static_cast<int>(lines.size());
    SDL_Surface* canvas = nullptr;
    if (width > 0 && height > 0) {
        canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        int x = 0;
        if (align == TextAlign::Center) x = (width - widths[l]) / 2;
        if (align == TextAlign::Right) x = width - widths[l];
        for (size_t r = 0; r < pieces[l].size(); ++r) {
            SDL_Surface* piece = pieces[l][r];
            if (!piece) continue;
            if (canvas) {
                TTF_Font* font = FontAt(lines[l][r].face, pixelSize);
                int top = static_cast<int>(l) * lineHeight + ascent - TTF_FontAscent(font);
                SDL_Rect at{x, top, piece->w, piece->h};
                // Runs sit side by side; copying keeps their alpha instead of darkening it.
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(piece, nullptr, canvas, &at);
            }
            x += piece->w;
            SDL_FreeSurface(piece);
        }
    }
    return canvas;
}

SDL_Texture* TextRenderer::RenderCached(const std::string& utf8, int pixelSize, SDL_Color color,
                                        int wrapWidth, TextAlign align, int* width, int* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    if (!Ok() || utf8.empty() || pixelSize <= 0) return nullptr;
    std::string key = language_ + '\x1f' + std::to_string(pixelSize) + '\x1f' +
                      std::to_string(color.r) + ',' + std::to_string(color.g) + ',' +
                      std::to_string(color.b) + ',' + std::to_string(color.a) + '\x1f' +
                      std::to_string(wrapWidth) + '\x1f' + std::to_string(static_cast<int>(align)) +
                      '\x1f' + utf8;
    auto found = cache_.find(key);
    if (found != cache_.end()) {
        ages_.splice(ages_.begin(), ages_, found->second.age);
        if (width) *width = found->second.width;
        if (height) *height = found->second.height;
        return found->second.texture;
    }

    auto text = TextMarkup::Parse(utf8, {color.r, color.g, color.b, color.a});
    SDL_Surface* surface = Compose(Layout(text, pixelSize, wrapWidth), pixelSize, align);
    Cached entry;
    if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.width = surface->w;
            entry.height = surface->h;
        }
        SDL_FreeSurface(surface);
    }
    const size_t bytes = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4;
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
    ages_.push_front(key);
    entry.age = ages_.begin();
    cache_.emplace(std::move(key), entry);
    if (width) *width = entry.width;
    if (height) *height = entry.height;
    return entry.texture;
}

SDL_Texture* TextRenderer::Render(const std::string& utf8, int pixelSize, SDL_Color color,
                                  int* width, int* height) {
    return RenderCached(utf8, pixelSize, color, 0, TextAlign::Left, width, height);
}

SDL_Texture* TextRenderer::RenderWrapped(const std::string& utf8, int pixelSize, SDL_Color color,
                                         int wrapWidth, TextAlign align, int* width, int* height) {
    return RenderCached(utf8, pixelSize, color, std::max(1, wrapWidth), align, width, height);
}

void TextRenderer::Measure(const std::string& utf8, int pixelSize, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (!Ok() || utf8.empty() || pixelSize <= 0) return;
    auto lines = Layout(TextMarkup::Parse(utf8, {}), pixelSize, 0);
    int ascent = 0, descent = 0;
    LineMetrics(lines, pixelSize, &ascent, &descent);
    for (const Line& line : lines) *width = std::max(*width, LineWidth(line, pixelSize));
    if (*width > 0) *height = (ascent + descent) * static_cast<int>(lines.size());
}

bool TextRenderer::CanRender(const std::string& utf8) {
    if (catalog_.Empty()) return false;
    for (char32_t c : TextMarkup::PlainText(utf8)) {
        if (IsInvisible(c)) continue;
        if (catalog_.FaceFor(*chain_, c) < 0) return false;
    }
    return true;
}

std::string TextRenderer::FamilyFor(char32_t codepoint) {
    int face = catalog_.FaceFor(*chain_, codepoint);
    return face < 0 ? std::string() : catalog_.GetFace(face).family;
}

}  // namespace tilerise::sdl
