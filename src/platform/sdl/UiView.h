#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/ui/TextFit.h"
#include "engine/ui/UiTree.h"
#include "platform/sdl/ProceduralArt.h"

namespace engine::ui {
class Image;
class Label;
class Slider;
}  // namespace engine::ui

namespace tilerise::sdl {

// Draws any interface tree: panels and pictures, labels, sliders; fade groups dim their
// subtree and a node's scale grows its picture about its centre. Labels are fitted to their
// nodes (smaller, wrapped, cut off) and drawn on whole pixels.
class UiView {
  public:
    explicit UiView(ProceduralArt& art);

    // One label as the last Draw put it on screen, in pixels from the top-left corner.
    struct DrawnLabel {
        const engine::ui::Label* label = nullptr;
        SDL_FRect node{};
        SDL_FRect text{};
        engine::ui::TextFit fit;
    };
    // With this set, Draw lists every label it draws in `drawnLabels` (tests check the fit).
    bool recordLabels = false;
    std::vector<DrawnLabel> drawnLabels;

    // The look of a small tile picture ("tile.9") in the current theme; without it the
    // shared tile colours.
    std::function<TileSprite(int value)> tileLook;

    // `pixelsPerUnit` screen pixels per interface unit; the interface's origin is the
    // bottom-left corner of the screen.
    void Draw(const engine::ui::UiTree& tree, float pixelsPerUnit, int pixelHeight);
    // The topmost fully opaque plain panel that covers the whole screen, or null. Nothing
    // drawn before it would be seen, so the board and the nodes under it are skipped.
    const engine::ui::Node* FindCover(const engine::ui::UiTree& tree, float pixelsPerUnit,
                                      int pixelWidth, int pixelHeight);

  private:
    // Where a node's children lie, in interface units from the screen's corner: their parent's
    // corner and the scale of the parent and every node above it.
    struct Frame {
        engine::Vec2 origin;
        float scale = 1.0f;
    };
    // The node's rect in that frame, grown by its own scale about its centre. A backdrop's
    // picture covers the whole interface, wherever the node stands.
    engine::ui::Rect Placed(const engine::ui::Node& node, Frame frame) const;
    Frame ChildFrame(const engine::ui::Node& node, Frame frame) const;

    void DrawNode(const engine::ui::Node& node, Frame frame, float opacity);
    SDL_FRect PixelRect(const engine::ui::Rect& placed) const;
    void FindCoverIn(const engine::ui::Node& node, Frame frame, float opacity, int pixelWidth);
    void DrawImage(const engine::ui::Image& image, const SDL_FRect& rect, float opacity);
    void DrawLabel(const engine::ui::Label& label, const SDL_FRect& rect, float opacity,
                   float scale);
    void DrawSlider(const engine::ui::Slider& slider, const SDL_FRect& rect, float opacity);

    ProceduralArt& art_;
    std::optional<engine::ui::LabelFitter> fitter_;
    float ppu_ = 1.0f;
    int pixelHeight_ = 0;
    engine::ui::Rect interface_;  // the tree's own rect, which backdrops cover
    // While set, nodes are walked but not drawn until this one is reached.
    const engine::ui::Node* cover_ = nullptr;
};

}  // namespace tilerise::sdl
