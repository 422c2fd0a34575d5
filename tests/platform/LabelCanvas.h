/*
 * Gives tests a small ARGB surface with a software renderer on it, and turns labels into plain
 * data that can be compared with ==. Draw takes the text renderer under test and, label by label,
 * sets the language, measures, renders, and reads the result back from the surface's own memory.
 * That text renderer has to be built on renderer_, because SDL copies a texture only with the
 * renderer that created it.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/TextRenderer.h"

namespace tilerise::sdl {

// A software canvas for text renderers, and labels measured and drawn on it the way the
// interface fits and draws them: what two renderers made can be compared pixel for pixel.
class LabelCanvas : public ::testing::Test {
  protected:
    struct Label {
        const char* language;
        const char* text;
        engine::ui::TextSetting setting;
        SDL_Color color;
    };
    // Equality covers the drawn size, the measured extent and the pixels, so a renderer that draws
    // alike but measures differently still counts as different.
    struct Drawn {
        int width = 0, height = 0;
        engine::ui::TextExtent measured;
        std::vector<Uint32> pixels;
        bool operator==(const Drawn&) const = default;
    };

    void SetUp() override {
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, 700, 400, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(canvas_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(canvas_);
        ASSERT_NE(renderer_, nullptr);
    }
    // gtest calls this even after a failed assertion in SetUp, so either pointer may still be
    // null. The renderer goes first because it draws into the surface.
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (canvas_) SDL_FreeSurface(canvas_);
    }

    std::vector<Drawn> Draw(TextRenderer& text, const std::vector<Label>& labels) {
        std::vector<Drawn> out;
        for (const Label& label : labels) {
            text.SetLanguage(label.language);
            Drawn drawn;
            drawn.measured = text.Measure(label.text, label.setting);
            SDL_Texture* texture = text.Render(label.text, label.setting, label.color,
                                               TextAlign::Center, &drawn.width, &drawn.height);
            // Opaque black wipes the label before, which would otherwise show through the
            // transparent parts of this one.
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            const SDL_Rect at{0, 0, drawn.width, drawn.height};
            if (texture) SDL_RenderCopy(renderer_, texture, nullptr, &at);
            // Flushes the queued drawing commands; the surface's memory is read directly below.
            SDL_RenderPresent(renderer_);
            // Only the part on the canvas is read: a label 900 wide yields 700 pixels a row, while
            // drawn.width stays 900. The pitch counts bytes, so the row address is worked out on
            // Uint8.
            for (int y = 0; y < std::min(drawn.height, canvas_->h); ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(canvas_->pixels) + y * canvas_->pitch);
                drawn.pixels.insert(drawn.pixels.end(), row,
                                    row + std::min(drawn.width, canvas_->w));
            }
            out.push_back(std::move(drawn));
        }
        return out;
    }

    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace tilerise::sdl
