#pragma once

#include <SDL.h>

#include <vector>

namespace tilerise::sdl {

// The software renderer copies a picture that it must tint and scale on the way many times
// slower than one it is handed ready to blend. These tint and scale white pictures in our own
// code, sampling them as SDL's scaler does, so SDL only blends the result.

// A white picture kept as its alpha, one byte a pixel.
struct AlphaMask {
    int w = 0, h = 0;
    std::vector<Uint8> alpha;
};
// The alpha of an ARGB8888 surface.
AlphaMask MaskOf(const SDL_Surface* argb);

// `area` of the mask scaled to `w` x `h` (nearest texel, as SDL samples), in `tint`'s colour
// with its alpha multiplying the mask's, as straight ARGB8888 pixels, `pitch` pixels a row.
void PaintTinted(const AlphaMask& mask, const SDL_Rect& area, int w, int h, SDL_Color tint,
                 Uint32* out, int pitch);

// Draws tinted masks through one scratch texture: each picture is painted into it and copied
// at its own size. Locking the scratch texture makes SDL carry out the copy still waiting on
// it first, so every picture can reuse it.
class TintedCopier {
  public:
    explicit TintedCopier(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TintedCopier();
    TintedCopier(const TintedCopier&) = delete;
    TintedCopier& operator=(const TintedCopier&) = delete;

    // Where SDL_RenderCopyF would put `area` of the mask tinted into `to`: SDL's software
    // renderer drops the fractions of the rectangle.
    void Copy(const AlphaMask& mask, const SDL_Rect& area, SDL_Color tint, const SDL_FRect& to);

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
};

}  // namespace tilerise::sdl
