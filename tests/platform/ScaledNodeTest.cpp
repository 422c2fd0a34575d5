// A node's scale animation takes everything under it along: a pulsing button's picture, dot
// and text grow about the button's centre, not only its plate.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/UiView.h"

namespace tilerise::sdl {
namespace {

constexpr int Width = 200, Height = 200;

// The columns and rows the red panel covers on a black screen, as [first, last].
struct Extent {
    int left = Width, right = -1, top = Height, bottom = -1;
    bool operator==(const Extent&) const = default;
};

Extent RedExtent(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(Width * Height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), Width * 4);
    Extent e;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (((pixels[y * Width + x] >> 16) & 255) < 128) continue;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return e;
}

TEST(ScaledNodeTest, AScaledNodeGrowsItsChildrenAboutItsCentre) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    ProceduralArt art(renderer, nullptr);
    UiView view(art);
    struct Case {
        float outer, inner;
        Extent expected;
    };
    // A holder of 100 x 100 centred on the screen with a red 20 x 20 square in its top-right
    // corner; the holder's scale, then the square's own.
    const Case cases[] = {
        {1.0f, 1.0f, {130, 149, 50, 69}},
        {2.0f, 1.0f, {160, 199, 0, 39}},
        {2.0f, 0.5f, {170, 189, 10, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outer);
        engine::ui::UiTree tree(Width, Height);
        auto& holder = tree.Root().Add<engine::ui::Node>("holder");
        holder.rect = {50, 50, 100, 100};
        holder.scale = c.outer;
        auto& square = holder.Add<engine::ui::Image>("square");
        square.rect = {80, 80, 20, 20};
        square.scale = c.inner;
        square.color = engine::Color::FromRgb8(255, 0, 0);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        view.Draw(tree, 1.0f, Height);
        EXPECT_EQ(RedExtent(renderer), c.expected);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace tilerise::sdl
