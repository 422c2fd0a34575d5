/*
 * Tints and scales white pictures in plain code, leaving SDL only the blending. MaskOf reduces a
 * surface to its alpha bytes; TintedCopier::Copy then rejects what would not show, makes sure the
 * scratch texture is large enough, has PaintTinted fill a corner of it, and copies that corner to
 * the target.
 */
#include "platform/sdl/SoftwareTint.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tilerise::sdl {

// A null surface or another pixel format gives an empty mask, which Copy skips.
AlphaMask MaskOf(const SDL_Surface* argb) {
    AlphaMask mask;
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return mask;
    mask.w = argb->w;
    mask.h = argb->h;
    mask.alpha.resize(static_cast<size_t>(mask.w) * static_cast<size_t>(mask.h));
    for (int y = 0; y < mask.h; ++y) {
        // Surface rows may be padded, so they are stepped by pitch in bytes; the mask itself is
        // packed.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < mask.w; ++x)
            mask.alpha[static_cast<size_t>(y * mask.w + x)] = static_cast<Uint8>(row[x] >> 24);
    }
    return mask;
}

void PaintTinted(const AlphaMask& mask, const SDL_Rect& area, int w, int h, SDL_Color tint,
                 Uint32* out, int pitch) {
    if (w <= 0 || h <= 0 || area.w <= 0 || area.h <= 0) return;
    // SDL tints a white texel to the tint itself and multiplies the alphas, rounding down.
    std::array<Uint32, 256> pixel{};
    const Uint32 rgb = (Uint32(tint.r) << 16) | (Uint32(tint.g) << 8) | Uint32(tint.b);
    for (Uint32 a = 1; a < 256; ++a) {
        // A mask alpha of 128 under a tint alpha of 128 gives 64. Working out all 256 results
        // first leaves one lookup per pixel.
        const Uint32 alpha = a * tint.a / 255;
        pixel[a] = alpha ? (alpha << 24) | rgb : 0;
    }
    // SDL's scaler in 16.16 fixed point, starting half a step in. Each column's texel is found
    // once; a row that samples the same texels as the one above is a copy of it.
    thread_local std::vector<int> columns;
    columns.resize(static_cast<size_t>(w));
    // Scaling 4 texels to 8 pixels gives a step of 32768, half a texel. Positions start at 16384,
    // so the columns read texels 0, 0, 1, 1 and so on.
    const int stepX = (area.w << 16) / w, stepY = (area.h << 16) / h;
    for (int x = 0, posX = stepX / 2; x < w; ++x, posX += stepX)
        columns[static_cast<size_t>(x)] = std::min(area.x + (posX >> 16), mask.w - 1);
    // No row inside the mask is -1, so the first row is always painted and never copied from above
    // the buffer.
    int previous = -1;
    for (int y = 0, posY = stepY / 2; y < h; ++y, posY += stepY) {
        const int sy = std::min(area.y + (posY >> 16), mask.h - 1);
        Uint32* row = out + static_cast<ptrdiff_t>(y) * pitch;
        if (sy == previous) {
            std::copy(row - pitch, row - pitch + w, row);
            continue;
        }
        previous = sy;
        const Uint8* from = mask.alpha.data() + static_cast<size_t>(sy) * mask.w;
        for (int x = 0; x < w; ++x) row[x] = pixel[from[columns[static_cast<size_t>(x)]]];
    }
}

TintedCopier::~TintedCopier() {
    if (scratch_) SDL_DestroyTexture(scratch_);
}

void TintedCopier::Copy(const AlphaMask& mask, const SDL_Rect& area, SDL_Color tint,
                        const SDL_FRect& to) {
    const SDL_Rect at{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                      static_cast<int>(to.h)};
    if (at.w <= 0 || at.h <= 0 || tint.a == 0 || mask.alpha.empty()) return;
    // Nothing is painted for a picture wholly outside the picture being drawn.
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (at.x >= view.w || at.y >= view.h || at.x + at.w <= 0 || at.y + at.h <= 0) return;
    if (!scratch_ || at.w > scratchW_ || at.h > scratchH_) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        // Each side grows on its own and never shrinks: 100 x 20 followed by 30 x 50 makes 100 x
        // 50.
        scratchW_ = std::max(scratchW_, at.w);
        scratchH_ = std::max(scratchH_, at.h);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) {
            // Forgetting the size keeps a failed large request from inflating the next attempt.
            scratchW_ = scratchH_ = 0;
            return;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect part{0, 0, at.w, at.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch_, &part, &pixels, &pitch) != 0) return;
    // SDL gives the pitch in bytes, while PaintTinted counts 4-byte pixels.
    PaintTinted(mask, area, at.w, at.h, tint, static_cast<Uint32*>(pixels), pitch / 4);
    SDL_UnlockTexture(scratch_);
    SDL_RenderCopy(renderer_, scratch_, &part, &at);
}

}  // namespace tilerise::sdl
