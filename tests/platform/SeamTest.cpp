// Labels and panels placed between two pixels come out whole: no column of a letter doubled or
// dropped, no clear line between the pieces of a panel. Checked with the software renderer and,
// where the machine has one (also under the offscreen driver), the accelerated one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTree.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiView.h"

namespace tilerise::sdl {
namespace {

// Size of both the software surface and the hidden window, and of the pixel buffers read back, so
// one index formula, y * Width + x, serves all targets.
constexpr int Width = 480, Height = 240;

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. The Clang test is
// nested because a compiler without __has_feature could not parse it in the same condition.
constexpr bool SanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SanitizerBuild = true;
#else
constexpr bool SanitizerBuild = false;
#endif
#else
constexpr bool SanitizerBuild = false;
#endif

// A renderer and what it draws on: a surface for software, a window for accelerated. These are
// plain pointers that copies share, so TearDown frees them once, through targets_.
struct Target {
    std::string name;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

class SeamTest : public ::testing::Test {
  protected:
    // The software target is required, the accelerated one optional: if no window or renderer can
    // be made, the tests run on software alone.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Target software{"software"};
        software.surface =
            SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        software.renderer = SDL_CreateSoftwareRenderer(software.surface);
        ASSERT_NE(software.renderer, nullptr);
        targets_.push_back(software);
        // The GL drivers keep allocations the leak checker cannot attribute once they are
        // unloaded, so sanitizer builds check the software renderer only.
        if (SanitizerBuild) return;
        Target accelerated{"accelerated"};
        accelerated.window = SDL_CreateWindow("seams", 0, 0, Width, Height, SDL_WINDOW_HIDDEN);
        if (accelerated.window) {
            accelerated.renderer = SDL_CreateRenderer(
                accelerated.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (accelerated.renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(accelerated.renderer, &info);
            // The driver's own name replaces the general one, so a failure's trace tells which
            // backend drew it.
            accelerated.name = info.name;
            targets_.push_back(accelerated);
        } else if (accelerated.window) {
            // Without a renderer this window never enters targets_, so TearDown would not find it.
            SDL_DestroyWindow(accelerated.window);
        }
    }
    void TearDown() override {
        // Renderers go before the window or surface they draw on, and the video subsystem goes
        // last.
        for (Target& t : targets_) {
            if (t.renderer) SDL_DestroyRenderer(t.renderer);
            if (t.window) SDL_DestroyWindow(t.window);
            if (t.surface) SDL_FreeSurface(t.surface);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The red channel of every pixel, top row first.
    static std::vector<int> ReadRed(SDL_Renderer* renderer) {
        std::vector<Uint32> pixels(Width * Height);
        // The pitch is Width * 4 because ARGB8888 takes four bytes a pixel; red is then bits 16 to
        // 23.
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), Width * 4);
        std::vector<int> red;
        for (Uint32 p : pixels) red.push_back(static_cast<int>((p >> 16) & 255));
        return red;
    }

    std::vector<Target> targets_;
};

// How much ink each column holds, from the first inked column on.
std::vector<int> ColumnInk(const std::vector<int>& red) {
    // Summing down the full height makes the result independent of how far down the text landed.
    std::vector<int> columns(Width, 0);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) columns[x] += red[y * Width + x];
    }
    // Blank columns are trimmed at both ends, so text that was rounded to the next whole pixel
    // still compares equal. Gaps between letters stay, so a doubled or dropped column shows. An
    // all-black picture leaves nothing, which the label test rejects.
    size_t first = 0;
    while (first < columns.size() && columns[first] == 0) ++first;
    size_t last = columns.size();
    while (last > first && columns[last - 1] == 0) --last;
    return {columns.begin() + static_cast<long>(first), columns.begin() + static_cast<long>(last)};
}

TEST_F(SeamTest, ALabelBetweenPixelsIsTheSameTextAsOnWholePixels) {
    for (const Target& target : targets_) {
        SCOPED_TRACE(target.name);
        TextRenderer text(target.renderer);
        ASSERT_TRUE(text.Ok());
        ProceduralArt art(target.renderer, &text);
        UiView view(art);
        // Kept per target, since two renderers need not produce the same ink; each is compared
        // with itself.
        std::vector<int> expected;
        for (float offset : {0.0f, 0.25f, 0.5f, 0.75f}) {
            engine::ui::UiTree tree(Width, Height);
            auto& holder = tree.Root().Add<engine::ui::Node>("holder");
            // The fraction is put on the holder, so the label gets it through its parent while its
            // own rect stays whole.
            holder.rect = {20.0f + offset, 20.0f + offset, 400.0f, 200.0f};
            auto& label = holder.Add<engine::ui::Label>("label", "RESUME PAUSED", 28.0f);
            label.bold = true;
            label.rect = {0, 0, 400, 60};
            SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
            SDL_RenderClear(target.renderer);
            view.Draw(tree, 1.0f, Height);
            const std::vector<int> ink = ColumnInk(ReadRed(target.renderer));
            ASSERT_FALSE(ink.empty());
            // The first pass, at offset 0, lies on whole pixels and becomes the reference for the
            // other three.
            if (expected.empty()) {
                expected = ink;
            } else {
                EXPECT_EQ(ink, expected) << "placed " << offset << " of a pixel over";
            }
        }
    }
}

TEST_F(SeamTest, APanelBetweenPixelsHasNoClearColumnOrRow) {
    for (const Target& target : targets_) {
        SCOPED_TRACE(target.name);
        ProceduralArt art(target.renderer, nullptr);
        for (float offset : {0.0f, 0.25f, 0.5f, 0.75f}) {
            SDL_SetRenderDrawBlendMode(target.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
            SDL_RenderClear(target.renderer);
            // Position, size and radius are all fractional, so the joins between the pieces fall
            // between pixels too. At offset 0 the panel spans 30.5 to 173 across and 40.25 to
            // 110.75 down.
            const SDL_FRect panel{30.5f + offset, 40.25f + offset, 142.5f, 70.5f};
            art.FillRoundedRect(panel, 24.3f, SDL_Color{200, 200, 200, 255});
            const std::vector<int> red = ReadRed(target.renderer);
            // Across the middle and down the middle, past the corners, every pixel is the panel.
            const int midY = static_cast<int>(panel.y + panel.h / 2);
            // Two pixels are left out at either end, where the edge may cover a pixel in part. At
            // offset 0 this checks columns 32 to 170 of row 75.
            for (int x = static_cast<int>(panel.x) + 2; x < static_cast<int>(panel.x + panel.w) - 2;
                 ++x) {
                // An opaque fill over black must read exactly 200; a gap, or a join blended with
                // the background, reads lower. ASSERT stops at the first bad pixel instead of
                // reporting a whole line of them.
                ASSERT_EQ(red[midY * Width + x], 200) << "column " << x << " at " << offset;
            }
            const int midX = static_cast<int>(panel.x + panel.w / 2);
            for (int y = static_cast<int>(panel.y) + 2; y < static_cast<int>(panel.y + panel.h) - 2;
                 ++y) {
                ASSERT_EQ(red[y * Width + midX], 200) << "row " << y << " at " << offset;
            }
            // Near the side strips, where the pieces meet.
            for (int y = static_cast<int>(panel.y + 30); y < static_cast<int>(panel.y + 40); ++y) {
                // These ten rows lie between the rounded corners: at offset 0 they are 70 to 79,
                // while the top corners end at about 64.6 and the bottom ones begin at about 86.5.
                // The full width is therefore solid here, side strips included.
                for (int x = static_cast<int>(panel.x) + 2;
                     x < static_cast<int>(panel.x + panel.w) - 2; ++x) {
                    ASSERT_EQ(red[y * Width + x], 200) << x << "," << y << " at " << offset;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tilerise::sdl
