// The pictures the board is drawn from: drawn the cheap way they come out pixel for pixel as
// drawn the plain way, and a tile made again for another theme or window size is drawn anew.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/TextRenderer.h"

namespace tilerise::sdl {
namespace {

constexpr int Width = 200, Height = 200;

// Each test gets its own video subsystem, surface, renderer and text renderer, built in that order
// because each rests on the one before.
class ProceduralArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The format of a window's surface: what the software renderer draws the game into.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        text_ = std::make_unique<TextRenderer>(renderer_);
        ASSERT_TRUE(text_->Ok());
    }
    void TearDown() override {
        // Reverse order of SetUp: the text renderer was built on renderer_ and has to be released
        // while that still exists.
        text_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A background of stripes, so that a pixel blended where it should have been copied (or
    // the other way round) shows.
    void Stripes() {
        // Three columns of every six are painted over. The green of a stripe is its own x, from 0
        // to 198, so it fits a Uint8 and no two stripes are alike: a picture that lands a few
        // columns off does not match either.
        SDL_SetRenderDrawColor(renderer_, 20, 40, 60, 255);
        SDL_RenderClear(renderer_);
        for (int x = 0; x < Width; x += 6) {
            SDL_SetRenderDrawColor(renderer_, 200, static_cast<Uint8>(x), 90, 255);
            const SDL_Rect stripe{x, 0, 3, Height};
            SDL_RenderFillRect(renderer_, &stripe);
        }
    }

    // SDL converts to ARGB8888 whatever the surface's own format is, so the channel shifts used in
    // LargestDifference hold. Pending drawing is carried out before the pixels are read.
    std::vector<Uint32> Pixels() {
        std::vector<Uint32> pixels(Width * Height);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             Width * 4);
        return pixels;
    }

    // The tile drawn through `art` at its own size, on the stripes.
    std::vector<Uint32> DrawnTile(ProceduralArt& art, int value, const TileSprite& look,
                                  int pixels) {
        // The tile is fetched before the stripes are laid, so whatever making it does to the
        // canvas is painted over and only the copy is compared.
        SDL_Texture* tile = art.Tile(value, look, pixels);
        EXPECT_NE(tile, nullptr);
        Stripes();
        art.CopyAtOwnSize(tile, 17, 23);
        return Pixels();
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
};

const TileSprite Orange{engine::Color::FromRgb8(245, 150, 60), engine::Color::White()};
const TileSprite Pale{engine::Color::FromRgb8(240, 235, 220), engine::Color::FromRgb8(60, 50, 40)};

// The same tile is drawn twice at (17, 23), first through CopyAtOwnSize and then as one blended
// SDL copy, and the two canvases must be equal to the last bit. The largest size, 163, ends at 180
// across and 186 down, so nothing is cut off by the canvas of 200.
TEST_F(ProceduralArtTest, ATileCopiedInPiecesIsTheTileBlendedWhole) {
    ProceduralArt art(renderer_, text_.get());
    for (int value : {0, 7, 16}) {
        for (int pixels : {40, 96, 163}) {
            SCOPED_TRACE(testing::Message() << "value " << value << ", " << pixels << " px");
            const std::vector<Uint32> pieces = DrawnTile(art, value, Orange, pixels);
            Stripes();
            SDL_Texture* tile = art.Tile(value, Orange, pixels);
            // The blend mode is stored in the texture, and CopyAtOwnSize may have left another one
            // there, so the plain copy sets the one it needs.
            SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
            const SDL_Rect at{17, 23, pixels, pixels};
            SDL_RenderCopy(renderer_, tile, nullptr, &at);
            EXPECT_EQ(pieces, Pixels());
        }
    }
}

// One ProceduralArt draws tile 9 twice, the second time with another look, size or both, and is
// compared with one that has never drawn anything. A tile wrongly kept from the first drawing
// would make the two differ.
TEST_F(ProceduralArtTest, ATileMadeAgainIsDrawnAsIfNew) {
    struct Case {
        const char* name;
        TileSprite before, after;
        int pixelsBefore, pixelsAfter;
        bool clear;  // the window's size changed: every tile is dropped
    };
    const Case cases[] = {
        {"the theme changed", Orange, Pale, 96, 96, false},
        {"the window grew", Orange, Orange, 96, 120, true},
        {"the window grew and the theme changed", Pale, Orange, 80, 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProceduralArt art(renderer_, text_.get());
        DrawnTile(art, 9, c.before, c.pixelsBefore);
        // The theme case keeps its 96 pixels and skips this call, so there the changed look alone
        // has to bring about a new drawing.
        if (c.clear) art.ClearTiles();
        const std::vector<Uint32> again = DrawnTile(art, 9, c.after, c.pixelsAfter);
        ProceduralArt fresh(renderer_, text_.get());
        EXPECT_EQ(again, DrawnTile(fresh, 9, c.after, c.pixelsAfter));
    }
}

// The largest difference in any channel between two pictures.
int LargestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    // Shifts 0, 8 and 16 pick blue, green and red out of ARGB8888; the alpha byte is not compared.
    // Both pictures must have the same length, as two results of Pixels do.
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                                 static_cast<int>((b[i] >> shift) & 255)));
    return largest;
}

// DrawTinted is held against SDL's own colour and alpha modulation of the same texture in the same
// place. The fractional rectangles test the scaling between pixels, and the dot at (-12.5, 150.2)
// with side 70 crosses both the left edge and the bottom one, as 220.2 is past 200.
TEST_F(ProceduralArtTest, APictureTintedInOurCodeComesOutAsSdlTintsIt) {
    ProceduralArt art(renderer_, text_.get());
    struct Case {
        const char* name;
        SDL_Texture* picture;
        SDL_Color tint;
        SDL_FRect to;
    };
    const Case cases[] = {
        {"a star shrunk", art.Star(30.0f), {255, 236, 160, 200}, {20.3f, 31.7f, 47.6f, 47.6f}},
        {"a star grown", art.Star(0.0f), {255, 255, 255, 90}, {60.0f, 10.0f, 101.0f, 101.0f}},
        {"a dot over the edge", art.SoftDot(), {200, 60, 30, 255}, {-12.5f, 150.2f, 70.f, 70.f}},
        {"a shadow", art.SoftDot(), {0, 0, 0, 110}, {40.0f, 40.0f, 130.0f, 130.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stripes();
        art.DrawTinted(c.picture, c.tint, c.to);
        const std::vector<Uint32> ours = Pixels();
        Stripes();
        // These modulations stay on the texture after the copy, which is why a case draws with
        // DrawTinted first and sets them only afterwards.
        SDL_SetTextureColorMod(c.picture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(c.picture, c.tint.a);
        SDL_RenderCopyF(renderer_, c.picture, nullptr, &c.to);
        // SDL blends a picture handed to it ready with a rounding of its own.
        EXPECT_LE(LargestDifference(ours, Pixels()), 3);
    }
}

// The corners of rounded rectangles are made ahead per colour and size: one drawn after
// others in other colours and sizes is drawn as if it were the first.
TEST_F(ProceduralArtTest, ARoundedRectangleIsDrawnInItsOwnColourAndSize) {
    struct Box {
        SDL_FRect rect;
        float radius;
        SDL_Color color;
    };
    // Neighbouring boxes change one thing at a time: the second has the first one's shape in
    // another colour, the third keeps that colour but changes place, size and radius, and the
    // fourth changes only the colour and its alpha. A corner kept under too coarse a key would
    // therefore turn up in the wrong box.
    const Box boxes[] = {{{10, 10, 120, 60}, 18, {255, 255, 255, 235}},
                         {{10, 10, 120, 60}, 18, {70, 74, 108, 255}},
                         {{30.4f, 90.6f, 150, 80}, 31, {70, 74, 108, 255}},
                         {{30.4f, 90.6f, 150, 80}, 31, {245, 150, 60, 128}}};
    ProceduralArt art(renderer_, text_.get());
    for (const Box& box : boxes) {
        SCOPED_TRACE(testing::Message()
                     << "radius " << box.radius << ", alpha " << int(box.color.a));
        Stripes();
        art.FillRoundedRect(box.rect, box.radius, box.color);
        const std::vector<Uint32> drawn = Pixels();
        ProceduralArt fresh(renderer_, text_.get());
        Stripes();
        fresh.FillRoundedRect(box.rect, box.radius, box.color);
        EXPECT_EQ(drawn, Pixels());
        // And as SDL tints the disc's quarters into the corners.
        Stripes();
        // The far edges are rounded and the size is taken from them, not rounded by itself. For
        // the third box y goes from 90.6 to 91 and the bottom from 170.6 to 171, which gives h =
        // 80.
        const int x0 = static_cast<int>(std::lround(box.rect.x));
        const int y0 = static_cast<int>(std::lround(box.rect.y));
        const int w = static_cast<int>(std::lround(box.rect.x + box.rect.w)) - x0;
        const int h = static_cast<int>(std::lround(box.rect.y + box.rect.h)) - y0;
        const int d = static_cast<int>(std::lround(box.radius));
        SDL_Texture* disc = art.Disc();
        SDL_SetTextureColorMod(disc, box.color.r, box.color.g, box.color.b);
        SDL_SetTextureAlphaMod(disc, box.color.a);
        // Each source square is a quarter of a 128 by 128 disc. It is scaled to d by d and paired
        // by index with the corner below, so both arrays must keep the order top-left, top-right,
        // bottom-left, bottom-right.
        const SDL_Rect quarters[4] = {
            {0, 0, 64, 64}, {64, 0, 64, 64}, {0, 64, 64, 64}, {64, 64, 64, 64}};
        const SDL_Rect corners[4] = {{x0, y0, d, d},
                                     {x0 + w - d, y0, d, d},
                                     {x0, y0 + h - d, d, d},
                                     {x0 + w - d, y0 + h - d, d, d}};
        for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer_, disc, &quarters[i], &corners[i]);
        SDL_SetRenderDrawColor(renderer_, box.color.r, box.color.g, box.color.b, box.color.a);
        SDL_SetRenderDrawBlendMode(renderer_,
                                   box.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The strips meet each other and the corners without overlapping, or a half transparent
        // colour would be laid twice and come out darker or lighter there. For the first box, with
        // d = 18, the middle strip covers x 28 to 111 at full height and the side strips y 28 to
        // 51.
        const SDL_Rect strips[3] = {{x0 + d, y0, w - 2 * d, h},
                                    {x0, y0 + d, d, h - 2 * d},
                                    {x0 + w - d, y0 + d, d, h - 2 * d}};
        SDL_RenderFillRects(renderer_, strips, 3);
        // The draw blend mode belongs to the renderer and outlives this box, so the one chosen in
        // SetUp is put back before the next.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        EXPECT_LE(LargestDifference(drawn, Pixels()), 3);
    }
}

}  // namespace
}  // namespace tilerise::sdl
