// The pictures the board is drawn from: drawn the cheap way they come out pixel for pixel as
// drawn the plain way, and a tile made again for another theme or window size is drawn anew.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/TextRenderer.h"

namespace tilerise::sdl {
namespace {

constexpr int Width = 200, Height = 200;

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
        text_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A background of stripes, so that a pixel blended where it should have been copied (or
    // the other way round) shows.
    void Stripes() {
        SDL_SetRenderDrawColor(renderer_, 20, 40, 60, 255);
        SDL_RenderClear(renderer_);
        for (int x = 0; x < Width; x += 6) {
            SDL_SetRenderDrawColor(renderer_, 200, static_cast<Uint8>(x), 90, 255);
            const SDL_Rect stripe{x, 0, 3, Height};
            SDL_RenderFillRect(renderer_, &stripe);
        }
    }

    std::vector<Uint32> Pixels() {
        std::vector<Uint32> pixels(Width * Height);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             Width * 4);
        return pixels;
    }

    // The tile drawn through `art` at its own size, on the stripes.
    std::vector<Uint32> DrawnTile(ProceduralArt& art, int value, const TileSprite& look,
                                  int pixels) {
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

TEST_F(ProceduralArtTest, ATileCopiedInPiecesIsTheTileBlendedWhole) {
    ProceduralArt art(renderer_, text_.get());
    for (int value : {0, 7, 16}) {
        for (int pixels : {40, 96, 163}) {
            SCOPED_TRACE(testing::Message() << "value " << value << ", " << pixels << " px");
            const std::vector<Uint32> pieces = DrawnTile(art, value, Orange, pixels);
            Stripes();
            SDL_Texture* tile = art.Tile(value, Orange, pixels);
            SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
            const SDL_Rect at{17, 23, pixels, pixels};
            SDL_RenderCopy(renderer_, tile, nullptr, &at);
            EXPECT_EQ(pieces, Pixels());
        }
    }
}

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
        if (c.clear) art.ClearTiles();
        const std::vector<Uint32> again = DrawnTile(art, 9, c.after, c.pixelsAfter);
        ProceduralArt fresh(renderer_, text_.get());
        EXPECT_EQ(again, DrawnTile(fresh, 9, c.after, c.pixelsAfter));
    }
}

}  // namespace
}  // namespace tilerise::sdl
