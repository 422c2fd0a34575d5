#include "platform/sdl/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/InterfaceIcons.h"
#include "platform/sdl/Painting.h"

namespace tilerise::sdl {

using namespace painting;

// The scale is applied before Byte clamps and rounds: alpha 0.5 at scale 0.5 gives 0.25 and is
// stored as 64.
SDL_Color ToSdl(const engine::Color& c, float alphaScale) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alphaScale)};
}

ProceduralArt::ProceduralArt(SDL_Renderer* renderer, TextSource* text)
    : renderer_(renderer), text_(text), tinted_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

ProceduralArt::~ProceduralArt() {
    ClearTiles();
    for (auto& [name, texture] : icons_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    for (SDL_Texture* t : {disc_, softDot_, finger_}) {
        if (t) SDL_DestroyTexture(t);
    }
    for (SDL_Texture* t : stars_) {
        if (t) SDL_DestroyTexture(t);
    }
}

ProceduralArt::Pieces ProceduralArt::SplitOpaque(int w, int h, int edge, int corner) {
    // Read back rather than assumed: on the software renderer a glyph blended onto an opaque
    // pixel leaves it a shade short of opaque, and such a pixel must be blended in turn.
    std::vector<Uint32> argb(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0)
        return {};
    auto opaqueAt = [&](int x, int y) {
        return (argb[static_cast<size_t>(y * w + x)] >> 24) == 255;
    };
    // The lines between the pieces: the rounded rim, and around whatever in the middle is not
    // opaque (the number).
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = corner; y < h - corner; ++y) {
        for (int x = corner; x < w - corner; ++x) {
            if (opaqueAt(x, y)) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
    }
    std::vector<int> xs{0, edge, corner, w - corner, w - edge, w};
    std::vector<int> ys{0, edge, corner, h - corner, h - edge, h};
    if (x0 < x1) {
        xs.insert(xs.end(), {x0, x1});
        ys.insert(ys.end(), {y0, y1});
    }
    auto lines = [](std::vector<int>& v, int size) {
        for (int& at : v) at = std::clamp(at, 0, size);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    lines(xs, w);
    lines(ys, h);
    Pieces pieces;
    // The opaque pieces are copied from a twin in the format windows draw in: a plain copy of
    // memory.
    pieces.opaqueCopy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!pieces.opaqueCopy ||
        SDL_UpdateTexture(pieces.opaqueCopy, nullptr, argb.data(), w * 4) != 0) {
        if (pieces.opaqueCopy) SDL_DestroyTexture(pieces.opaqueCopy);
        return {};
    }
    SDL_SetTextureBlendMode(pieces.opaqueCopy, SDL_BLENDMODE_NONE);
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        // Along each band of rows, neighbours of the same kind join into one piece.
        SDL_Rect run{0, ys[j], 0, ys[j + 1] - ys[j]};
        bool runOpaque = false;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            bool opaque = true;
            for (int y = ys[j]; y < ys[j + 1] && opaque; ++y)
                for (int x = xs[i]; x < xs[i + 1] && opaque; ++x) opaque = opaqueAt(x, y);
            if (run.w > 0 && opaque != runOpaque) {
                (runOpaque ? pieces.opaque : pieces.blended).push_back(run);
                run.w = 0;
            }
            if (run.w == 0) {
                run.x = xs[i];
                runOpaque = opaque;
            }
            run.w = xs[i + 1] - run.x;
        }
        if (run.w > 0) (runOpaque ? pieces.opaque : pieces.blended).push_back(run);
    }
    return pieces;
}

void ProceduralArt::DropPieces(const SDL_Texture* texture) {
    auto found = pieces_.find(texture);
    if (found == pieces_.end()) return;
    if (found->second.opaqueCopy) SDL_DestroyTexture(found->second.opaqueCopy);
    pieces_.erase(found);
}

void ProceduralArt::CopyAtOwnSize(SDL_Texture* texture, int x, int y) {
    auto found = pieces_.find(texture);
    if (found == pieces_.end() || !found->second.opaqueCopy) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const SDL_Rect at{x, y, w, h};
        SDL_RenderCopy(renderer_, texture, nullptr, &at);
        return;
    }
    // Opaque pixels come out the same blended or copied, and copying them is many times cheaper
    // on the software renderer.
    for (const SDL_Rect& piece : found->second.opaque) {
        const SDL_Rect at{x + piece.x, y + piece.y, piece.w, piece.h};
        SDL_RenderCopy(renderer_, found->second.opaqueCopy, &piece, &at);
    }
    for (const SDL_Rect& piece : found->second.blended) {
        const SDL_Rect at{x + piece.x, y + piece.y, piece.w, piece.h};
        SDL_RenderCopy(renderer_, texture, &piece, &at);
    }
}

void ProceduralArt::ClearTiles() {
    for (auto& [key, tile] : tiles_) {
        DropPieces(tile.texture);
        SDL_DestroyTexture(tile.texture);
    }
    tiles_.clear();
    tileShapes_.clear();
    for (auto& [key, texture] : interfaceIcons_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    interfaceIcons_.clear();
    for (auto& [key, texture] : corners_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    corners_.clear();
    for (auto& [key, texture] : sizedIcons_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    sizedIcons_.clear();
}

// The size is raised to 4 before the key is built, so requests for 1 and 4 share one entry. A null
// result is cached too, so an unknown name is not painted again until ClearTiles.
SDL_Texture* ProceduralArt::InterfaceIcon(const std::string& name, int pixels) {
    pixels = std::max(pixels, 4);
    const auto key = std::make_pair(name, pixels);
    if (auto it = interfaceIcons_.find(key); it != interfaceIcons_.end()) return it->second;
    SDL_Texture* texture = MakeTexture(PaintInterfaceIcon(name, pixels));
    interfaceIcons_[key] = texture;
    return texture;
}

// Takes ownership of the surface and frees it even when the texture cannot be made. A null surface
// passes through as null, so callers can hand over the result of Paint unchecked.
SDL_Texture* ProceduralArt::MakeTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* ProceduralArt::MakeWhiteTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    AlphaMask mask = software_ ? MaskOf(surface) : AlphaMask{};
    SDL_Texture* t = MakeTexture(surface);
    if (t && !mask.alpha.empty()) masks_[t] = std::move(mask);
    return t;
}

void ProceduralArt::DrawTinted(SDL_Texture* picture, SDL_Color tint, const SDL_FRect& to) {
    if (!picture) return;
    if (auto found = masks_.find(picture); found != masks_.end()) {
        const AlphaMask& mask = found->second;
        tinted_.Copy(mask, {0, 0, mask.w, mask.h}, tint, to);
        return;
    }
    SDL_SetTextureColorMod(picture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture, tint.a);
    SDL_RenderCopyF(renderer_, picture, nullptr, &to);
}

SDL_Texture* ProceduralArt::Corners(SDL_Color color, int side) {
    const Uint32 rgba = (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) |
                        Uint32(color.a);
    const auto key = std::make_pair(rgba, side);
    if (auto it = corners_.find(key); it != corners_.end()) return it->second;
    // Rounded rectangles that grow or shrink in an animation ask for a new size each frame.
    if (corners_.size() >= 256) {
        for (auto& [k, texture] : corners_) SDL_DestroyTexture(texture);
        corners_.clear();
    }
    SDL_Texture* disc = Disc();
    auto found = masks_.find(disc);
    SDL_Surface* surface =
        found == masks_.end()
            ? nullptr
            : SDL_CreateRGBSurfaceWithFormat(0, side * 2, side * 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (surface) {
        const int q = found->second.w / 2;
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        const int pitch = surface->pitch / 4;
        for (int i = 0; i < 4; ++i) {
            const int qx = i % 2, qy = i / 2;
            PaintTinted(found->second, {qx * q, qy * q, q, q}, side, side, color,
                        pixels + qy * side * pitch + qx * side, pitch);
        }
        texture = MakeTexture(surface);
    }
    corners_[key] = texture;
    return texture;
}

SDL_Texture* ProceduralArt::Tile(int value, const TileSprite& look, int pixels) {
    pixels = std::max(pixels, 8);
    const auto key = std::make_pair(value, pixels);
    if (auto it = tiles_.find(key); it != tiles_.end()) {
        if (it->second.look == look) return it->second.texture;
        DropPieces(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
        tiles_.erase(it);
    }
    const engine::Color& color = look.fill;

    const float size = static_cast<float>(pixels);
    const float half = size * 0.5f;
    const float body = half * 0.94f;  // a little gap between neighbours
    const float radius = size * 0.17f;
    const float depth = size * 0.055f;  // the darker lip along the bottom edge
    const engine::Color lip = Mix(color, engine::Color::Black(), 0.22f);
    const engine::Color top = Mix(color, engine::Color::White(), 0.16f);
    // Every tile of a size has the same shape: it is worked out once, and each value only
    // colours it in.
    std::vector<TileShapePixel>& shape = tileShapes_[pixels];
    if (shape.empty()) {
        shape.resize(static_cast<size_t>(pixels) * static_cast<size_t>(pixels));
        for (int iy = 0; iy < pixels; ++iy) {
            for (int ix = 0; ix < pixels; ++ix) {
                const float px = static_cast<float>(ix) + 0.5f - half;
                const float py = static_cast<float>(iy) + 0.5f - half;
                TileShapePixel& at = shape[static_cast<size_t>(iy * pixels + ix)];
                const float outer = RoundedBoxDistance(px, py, body, body, radius);
                if (outer > 1.0f) continue;  // outside: no coverage
                at.coverage = std::clamp(0.5f - outer, 0.0f, 1.0f);
                // The face sits above the lip; its own edge is the box moved up by the lip depth.
                const float face =
                    RoundedBoxDistance(px, py + depth * 0.5f, body, body - depth * 0.5f, radius);
                at.face = std::clamp(0.5f - face, 0.0f, 1.0f);
                at.inside = true;
            }
        }
    }
    std::vector<engine::Color> rows(static_cast<size_t>(pixels));
    for (int iy = 0; iy < pixels; ++iy) {
        const float gradient = std::clamp((static_cast<float>(iy) + 0.5f) / size, 0.0f, 1.0f);
        rows[static_cast<size_t>(iy)] = Mix(top, color, gradient);
    }
    SDL_Surface* surface = Paint(pixels, pixels, [&](float x, float y) {
        const int iy = static_cast<int>(y);
        const TileShapePixel& at = shape[static_cast<size_t>(iy * pixels + static_cast<int>(x))];
        if (!at.inside) return engine::Color{0, 0, 0, 0};
        engine::Color c = Mix(rows[static_cast<size_t>(iy)], lip, 1.0f - at.face);
        c.a = at.coverage;
        return c;
    });
    SDL_Texture* background = MakeTexture(surface);
    if (!background) return nullptr;

    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, pixels, pixels);
    if (!target) {
        tiles_[key] = {look, background};  // no render targets: a tile without its baked number
        return background;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, background, nullptr, nullptr);
    if (value > 0 && text_) {
        const int fontPixels = static_cast<int>(size * (value >= 10 ? 0.44f : 0.52f));
        int tw = 0, th = 0;
        SDL_Texture* number = text_->Render(std::to_string(value), {fontPixels, true},
                                            ToSdl(look.ink), TextAlign::Left, &tw, &th);
        if (number && tw > 0 && th > 0) {
            // On whole pixels: a number sampled between texels loses or doubles a column.
            const SDL_Rect at{static_cast<int>(std::lround(half - tw * 0.5f)),
                              static_cast<int>(std::lround(half - depth * 0.5f - th * 0.5f)), tw,
                              th};
            SDL_RenderCopy(renderer_, number, nullptr, &at);
        }
    }
    DropPieces(target);
    pieces_[target] = SplitOpaque(pixels, pixels, static_cast<int>(std::ceil(half - body)),
                                  static_cast<int>(std::ceil(half - body + radius)));
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(background);
    tiles_[key] = {look, target};
    return target;
}

SDL_Texture* ProceduralArt::Disc() {
    if (!disc_) {
        constexpr int n = 128;
        disc_ = MakeWhiteTexture(Paint(n, n, [](float x, float y) {
            const float d = std::hypot(x - n * 0.5f, y - n * 0.5f) - n * 0.5f + 1.0f;
            return engine::Color{1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f)};
        }));
    }
    return disc_;
}

SDL_Texture* ProceduralArt::SoftDot() {
    if (!softDot_) {
        constexpr int n = 64;
        softDot_ = MakeWhiteTexture(Paint(n, n, [](float x, float y) {
            const float r = std::hypot(x - n * 0.5f, y - n * 0.5f) / (n * 0.5f);
            const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            return engine::Color{1, 1, 1, a * a * (3.0f - 2.0f * a)};
        }));
    }
    return softDot_;
}

SDL_Texture* ProceduralArt::Star(float degrees) {
    // The star looks the same a quarter turn on, so a quarter turn in steps is all there is.
    const float quarter = std::fmod(std::fmod(degrees, 90.0f) + 90.0f, 90.0f);
    const int step = static_cast<int>(std::lround(quarter / 90.0f * StarTurns)) % StarTurns;
    SDL_Texture*& star = stars_[static_cast<size_t>(step)];
    if (star) return star;
    constexpr int n = 64, side = StarSide;
    // SDL turns clockwise on the screen; each pixel looks up where it came from before the turn.
    const float turn = static_cast<float>(step) * (90.0f / StarTurns) * 0.0174533f;
    const float c = std::cos(turn), s = std::sin(turn);
    star = MakeWhiteTexture(Paint(side, side, [&](float x, float y) {
        const float px = x - side * 0.5f, py = y - side * 0.5f;
        const float dx = std::fabs(px * c + py * s) / (n * 0.5f);
        const float dy = std::fabs(-px * s + py * c) / (n * 0.5f);
        // Its points end on the circle through the middles of its square's sides.
        if (dx > 1.0f || dy > 1.0f || std::hypot(dx, dy) > 1.0f) return engine::Color{1, 1, 1, 0};
        // Two thin diamonds crossed, with a round glow at the heart.
        const float ray = std::max(0.0f, 1.0f - (std::sqrt(dx) + std::sqrt(dy)) * 0.9f);
        const float core = std::max(0.0f, 1.0f - std::hypot(dx, dy) * 3.0f);
        return engine::Color{1, 1, 1, std::clamp(ray * 1.6f + core, 0.0f, 1.0f)};
    }));
    return star;
}

// Shapes are laid out in pixels of a fixed 160 pixel square with its centre at 80, and later Over
// calls cover earlier ones. Each result is kept by name until the destructor.
SDL_Texture* ProceduralArt::Icon(const std::string& name) {
    if (auto it = icons_.find(name); it != icons_.end()) return it->second;
    constexpr int n = 160;
    constexpr float c = n * 0.5f;
    const engine::Color cream = engine::Color::FromRgb8(244, 233, 216);
    const engine::Color dark = engine::Color::FromRgb8(30, 31, 46);
    const engine::Color orange = engine::Color::FromRgb8(245, 185, 113);
    const engine::Color red = engine::Color::FromRgb8(224, 82, 78);
    const engine::Color violet = engine::Color::FromRgb8(94, 85, 181);
    const engine::Color teal = engine::Color::FromRgb8(43, 165, 168);
    SDL_Surface* surface = nullptr;
    if (name == "booster.PauseTime") {
        // A stopwatch: ring, crown and two hands.
        surface = Paint(n, n, [&](float x, float y) {
            engine::Color p{0, 0, 0, 0};
            const float r = std::hypot(x - c, y - c - 6);
            // The absolute value turns a disc into a ring: 7 pixels either side of radius 46, so
            // from 39 to 53.
            p = Over(p, cream, Cover(std::fabs(r - 46) - 7));
            p = Over(p, cream, Cover(RoundedBoxDistance(x - c, y - 22, 12, 9, 3)));
            p = Over(p, orange, Cover(SegmentDistance(x, y, c, c + 6, c, c - 26) - 5));
            p = Over(p, orange, Cover(SegmentDistance(x, y, c, c + 6, c + 22, c + 6) - 5));
            return p;
        });
    } else if (name == "booster.WildCard") {
        // A tile in every colour with a plus on it.
        surface = Paint(n, n, [&](float x, float y) {
            const float t = std::clamp((x + y) / (2.0f * n), 0.0f, 1.0f);
            // Each half of the diagonal is stretched to a full 0..1 blend: 0.25 is midway from red
            // to orange, 0.75 midway from orange to teal, and both halves meet in orange at 0.5.
            const engine::Color g =
                t < 0.5f ? Mix(red, orange, t * 2) : Mix(orange, teal, t * 2 - 1);
            engine::Color p =
                Over({0, 0, 0, 0}, g, Cover(RoundedBoxDistance(x - c, y - c, 52, 52, 16)));
            // The smaller of two distances joins the shapes, so the crossing is painted once.
            const float plus = std::min(RoundedBoxDistance(x - c, y - c, 30, 8, 4),
                                        RoundedBoxDistance(x - c, y - c, 8, 30, 4));
            return Over(p, engine::Color::White(), Cover(plus));
        });
    } else if (name == "booster.DeleteRow") {
        // A bomb with a lit fuse.
        surface = Paint(n, n, [&](float x, float y) {
            engine::Color p{0, 0, 0, 0};
            // The fuse comes before the body, which then covers its lower end.
            p = Over(p, cream, Cover(SegmentDistance(x, y, c + 22, c - 30, c + 38, c - 50) - 5));
            p = Over(p, dark, Cover(std::hypot(x - c + 4, y - c - 10) - 44));
            p = Over(p, engine::Color{1, 1, 1, 0.35f},
                     Cover(std::hypot(x - c + 22, y - c - 6) - 10));
            p = Over(p, orange, Cover(std::hypot(x - c - 40, y - c + 52) - 10));
            return p;
        });
    } else if (name == "booster.ChangeCard") {
        // Two tiles trading places, with the arrows of the swap.
        surface = Paint(n, n, [&](float x, float y) {
            engine::Color p{0, 0, 0, 0};
            p = Over(p, violet, Cover(RoundedBoxDistance(x - c + 22, y - c + 20, 30, 30, 10)));
            p = Over(p, orange, Cover(RoundedBoxDistance(x - c - 22, y - c - 20, 30, 30, 10)));
            const float arrows = std::min(SegmentDistance(x, y, c - 40, c + 46, c - 10, c + 46),
                                          SegmentDistance(x, y, c + 10, c - 46, c + 40, c - 46)) -
                                 5;
            return Over(p, cream, Cover(arrows));
        });
    } else if (name == "booster.forbid") {
        surface = Paint(n, n, [&](float x, float y) {
            const float r = std::hypot(x - c, y - c);
            const float ring = std::fabs(r - 56) - 8;
            // Beyond radius 56 the bar gets a distance large enough for zero coverage. Its rounded
            // ends would otherwise reach about 64.6, past the ring's outer edge at 64; the cut
            // itself is hidden under the ring, which starts at 48.
            const float bar =
                r < 56 ? SegmentDistance(x, y, c - 40, c - 40, c + 40, c + 40) - 8 : 99;
            return Over({0, 0, 0, 0}, red, Cover(std::min(ring, bar)));
        });
    }
    // For an unknown name the surface is still null, and that null is cached, so later requests
    // end at the lookup.
    SDL_Texture* texture = MakeTexture(surface);
    icons_[name] = texture;
    return texture;
}

void ProceduralArt::DrawIcon(const std::string& name, const SDL_FRect& to, Uint8 alpha) {
    SDL_Texture* icon = Icon(name);
    if (!icon) return;
    // Where and how large the software renderer would draw it: it drops the fractions.
    const SDL_Rect at{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                      static_cast<int>(to.h)};
    SDL_Texture* sized = nullptr;
    if (software_ && at.w > 0 && at.h > 0) {
        const auto key = std::make_tuple(name, at.w, at.h);
        if (auto it = sizedIcons_.find(key); it != sizedIcons_.end()) {
            sized = it->second;
        } else {
            // Stretched once without blending: the very pixels a stretched blend would take.
            sized = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      at.w, at.h);
            if (sized) {
                SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
                SDL_SetRenderTarget(renderer_, sized);
                SDL_SetTextureBlendMode(icon, SDL_BLENDMODE_NONE);
                SDL_SetTextureAlphaMod(icon, 255);
                SDL_RenderCopy(renderer_, icon, nullptr, nullptr);
                SDL_SetTextureBlendMode(icon, SDL_BLENDMODE_BLEND);
                SDL_SetRenderTarget(renderer_, previous);
                SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
            }
            sizedIcons_[key] = sized;
        }
    }
    if (sized) {
        SDL_SetTextureAlphaMod(sized, alpha);
        SDL_RenderCopy(renderer_, sized, nullptr, &at);
        return;
    }
    SDL_SetTextureAlphaMod(icon, alpha);
    SDL_RenderCopyF(renderer_, icon, nullptr, &to);
}

SDL_Texture* ProceduralArt::Finger() {
    if (finger_) return finger_;
    const engine::Color skin = engine::Color::FromRgb8(252, 246, 238);
    const engine::Color shade = engine::Color::FromRgb8(222, 212, 200);
    const engine::Color ink = engine::Color::FromRgb8(46, 44, 62);
    const float tx = FingerTipX, ty = FingerTipY;
    finger_ = MakeTexture(Paint(FingerWidth, FingerHeight, [&](float x, float y) {
        // Shapes as distances: the pointing finger, the palm with the folded fingers' knuckles,
        // and the thumb along its side.
        const float index = SegmentDistance(x, y, tx, ty + 15, tx, ty + 78) - 15;
        const float palm = RoundedBoxDistance(x - 70, y - 124, 42, 40, 22);
        float knuckles = 1e9f;
        for (int k = 0; k < 3; ++k) {
            const float kx = 78.0f + 16.0f * static_cast<float>(k);
            knuckles = std::min(knuckles, SegmentDistance(x, y, kx, 90, kx, 106) - 12);
        }
        const float thumb = SegmentDistance(x, y, 32, 128, 20, 100) - 13;
        const float hand = std::min({index, palm, knuckles, thumb});
        const float shadow = std::min({SegmentDistance(x - 5, y - 5, tx, ty + 15, tx, ty + 78) - 15,
                                       RoundedBoxDistance(x - 75, y - 129, 42, 40, 22)});
        engine::Color p{0, 0, 0, 0};
        p = Over(p, engine::Color{0, 0, 0, 0.28f}, Cover(shadow - 2));
        p = Over(p, ink, Cover(hand - 3.5f));
        // The folds between the knuckles and the palm read through a darker skin.
        const bool fold = std::fabs(knuckles) < 1.6f && palm < 0;
        p = Over(p, fold ? shade : skin, Cover(hand));
        return p;
    }));
    return finger_;
}

SDL_Texture* ProceduralArt::MakeBoardPanel(int width, int height, float cell, int columns, int rows,
                                           SDL_Color page, SDL_Color board, SDL_Color slot) {
    auto colour = [](SDL_Color c) { return engine::Color::FromRgb8(c.r, c.g, c.b, c.a); };
    const engine::Color pageC = colour(page), boardC = colour(board), slotC = colour(slot);
    const float hw = width * 0.5f, hh = height * 0.5f;
    const float boardRadius = cell * 0.22f;
    const float placeHalf = cell * 0.45f, placeRadius = cell * 0.15f;
    // Each column's and each row's part of the two distances (to the board's edge and to the
    // nearest grid place's rounded square), worked out once.
    struct Axis {
        float board, place;
    };
    auto axis = [&](int i, float half, int places) {
        const float p = static_cast<float>(i) + 0.5f;
        const float g = (p - half) / cell + places * 0.5f;
        const float centre = std::clamp(std::floor(g) + 0.5f, 0.5f, places - 0.5f);
        return Axis{RoundedBoxAxis(p - half, half, boardRadius),
                    RoundedBoxAxis((g - centre) * cell, placeHalf, placeRadius)};
    };
    std::vector<Axis> across(static_cast<size_t>(std::max(width, 0)));
    for (int x = 0; x < width; ++x) across[static_cast<size_t>(x)] = axis(x, hw, columns);
    // Most pixels lie wholly on the board, in a place or between places: those colours are
    // mixed once.
    const engine::Color onBoard = Over(pageC, boardC, 1.0f);
    const Uint32 inPlace = Pack(Over(onBoard, slotC, 1.0f));
    const Uint32 betweenPlaces = Pack(Over(onBoard, slotC, 0.0f));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        const Axis down = axis(y, hh, rows);
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const Axis& a = across[static_cast<size_t>(x)];
            const float boardShare = Cover(RoundedBoxFromAxes(a.board, down.board, boardRadius));
            const float placeShare = Cover(RoundedBoxFromAxes(a.place, down.place, placeRadius));
            if (boardShare == 1.0f && placeShare == 1.0f) {
                row[x] = inPlace;
            } else if (boardShare == 1.0f && placeShare == 0.0f) {
                row[x] = betweenPlaces;
            } else {
                row[x] = Pack(Over(Over(pageC, boardC, boardShare), slotC, placeShare));
            }
        }
    }
    if (!Opaque(surface)) return MakeTexture(surface);
    // On an opaque page the picture is opaque, and copied without blending it comes out the
    // same many times faster on the software renderer; kept in the format windows draw in, the
    // copy is a plain copy of memory.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        texture = MakeTexture(surface);
    } else {
        SDL_FreeSurface(surface);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

void ProceduralArt::FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color color) {
    // The pieces meet on whole pixels. Left at fractions, each would be cut to whole pixels on
    // its own (the software renderer drops the fraction of a start and of a width apart), and
    // a clear column would open between the middle and a side: a seam through the panel and
    // through any text on it.
    const int x0 = static_cast<int>(std::lround(rect.x));
    const int y0 = static_cast<int>(std::lround(rect.y));
    const int w = static_cast<int>(std::lround(rect.x + rect.w)) - x0;
    const int h = static_cast<int>(std::lround(rect.y + rect.h)) - y0;
    if (w <= 0 || h <= 0) return;
    const int d = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(w, h) / 2);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // An opaque colour blended comes out as the colour itself; filled without blending it
    // comes out the same many times faster on the software renderer.
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &blending);
    if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (d < 1) {
        const SDL_Rect whole{x0, y0, w, h};
        SDL_RenderFillRect(renderer_, &whole);
        SDL_SetRenderDrawBlendMode(renderer_, blending);
        return;
    }
    const SDL_Rect corners[4] = {{x0, y0, d, d},
                                 {x0 + w - d, y0, d, d},
                                 {x0, y0 + h - d, d, d},
                                 {x0 + w - d, y0 + h - d, d, d}};
    // The software renderer copies corners made ahead in the colour and at the size.
    if (SDL_Texture* ready = software_ ? Corners(color, d) : nullptr) {
        for (int i = 0; i < 4; ++i) {
            const SDL_Rect quarter{i % 2 * d, i / 2 * d, d, d};
            SDL_RenderCopy(renderer_, ready, &quarter, &corners[i]);
        }
    } else {
        SDL_Texture* disc = Disc();
        SDL_SetTextureColorMod(disc, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(disc, color.a);
        const int q = 64;  // half the disc texture
        const SDL_Rect quarters[4] = {{0, 0, q, q}, {q, 0, q, q}, {0, q, q, q}, {q, q, q, q}};
        for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer_, disc, &quarters[i], &corners[i]);
    }
    const SDL_Rect strips[3] = {
        {x0 + d, y0, w - 2 * d, h}, {x0, y0 + d, d, h - 2 * d}, {x0 + w - d, y0 + d, d, h - 2 * d}};
    SDL_RenderFillRects(renderer_, strips, 3);
    SDL_SetRenderDrawBlendMode(renderer_, blending);
}

void ProceduralArt::DrawPauseIcon(const SDL_FRect& rect, SDL_Color color) {
    // The bars cover 10 to 40 and 60 to 90 percent of the width, which keeps the pair centred.
    const float bar = rect.w * 0.3f;
    FillRoundedRect({rect.x + rect.w * 0.1f, rect.y, bar, rect.h}, bar * 0.35f, color);
    FillRoundedRect({rect.x + rect.w * 0.6f, rect.y, bar, rect.h}, bar * 0.35f, color);
}

}  // namespace tilerise::sdl
