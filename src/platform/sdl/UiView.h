#pragma once

#include <SDL.h>

#include "engine/ui/UiTree.h"
#include "platform/sdl/ProceduralArt.h"

namespace engine::ui {
class Image;
class Label;
class Slider;
}  // namespace engine::ui

namespace tilerise::sdl {

// Draws any interface tree: panels and pictures, labels, sliders; fade groups dim their
// subtree and a node's scale grows its picture about its centre.
class UiView {
  public:
    explicit UiView(ProceduralArt& art) : art_(art) {}

    // `pixelsPerUnit` screen pixels per interface unit; the interface's origin is the
    // bottom-left corner of the screen.
    void Draw(const engine::ui::UiTree& tree, float pixelsPerUnit, int pixelHeight);

  private:
    void DrawNode(const engine::ui::Node& node, engine::Vec2 parentOrigin, float opacity,
                  float scale);
    void DrawImage(const engine::ui::Image& image, const SDL_FRect& rect, float opacity);
    void DrawLabel(const engine::ui::Label& label, const SDL_FRect& rect, float opacity,
                   float scale);
    void DrawSlider(const engine::ui::Slider& slider, const SDL_FRect& rect, float opacity);

    ProceduralArt& art_;
    float ppu_ = 1.0f;
    int pixelHeight_ = 0;
};

}  // namespace tilerise::sdl
