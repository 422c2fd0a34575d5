#include "platform/sdl/UiView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "presentation/ResourceBucket.h"

namespace tilerise::sdl {

using engine::ui::NodeKind;

UiView::UiView(ProceduralArt& art) : art_(art) {
    // Without a text source at this moment there is no fitter, and DrawLabel then draws nothing.
    if (art_.Text()) fitter_.emplace(*art_.Text());
}

void UiView::Draw(const engine::ui::UiTree& tree, float pixelsPerUnit, int pixelHeight) {
    drawnLabels.clear();
    ppu_ = pixelsPerUnit;
    pixelHeight_ = pixelHeight;
    interface_ = tree.Root().rect;
    cover_ = FindCover(tree, pixelsPerUnit, 0, pixelHeight);
    DrawNode(tree.Root(), {}, 1.0f);
    cover_ = nullptr;
}

const engine::ui::Node* UiView::FindCover(const engine::ui::UiTree& tree, float pixelsPerUnit,
                                          int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 && SDL_GetRendererOutputSize(art_.Renderer(), &pixelWidth, nullptr) != 0)
        return nullptr;
    ppu_ = pixelsPerUnit;
    pixelHeight_ = pixelHeight;
    interface_ = tree.Root().rect;
    cover_ = nullptr;
    FindCoverIn(tree.Root(), {}, 1.0f, pixelWidth);
    const engine::ui::Node* found = cover_;
    cover_ = nullptr;
    return found;
}

engine::ui::Rect UiView::Placed(const engine::ui::Node& node, Frame frame) const {
    if (node.coversScreen && node.Parent()) return interface_;
    const engine::ui::Rect& r = node.rect;
    const float k = frame.scale * node.scale;
    const engine::Vec2 c{frame.origin.x + frame.scale * (r.x + r.w * 0.5f),
                         frame.origin.y + frame.scale * (r.y + r.h * 0.5f)};
    return {c.x - r.w * k * 0.5f, c.y - r.h * k * 0.5f, r.w * k, r.h * k};
}

UiView::Frame UiView::ChildFrame(const engine::ui::Node& node, Frame frame) const {
    // A scaled node takes its children with it: a pulsing button's picture and dot grow with
    // its plate. A backdrop's children stand where the node's own rect puts them.
    if (node.coversScreen && node.Parent())
        return {{frame.origin.x + frame.scale * node.rect.x,
                 frame.origin.y + frame.scale * node.rect.y},
                frame.scale};
    const engine::ui::Rect placed = Placed(node, frame);
    return {{placed.x, placed.y}, frame.scale * node.scale};
}

SDL_FRect UiView::PixelRect(const engine::ui::Rect& placed) const {
    // Units to pixels, SDL's y from the top.
    const float w = placed.w * ppu_, h = placed.h * ppu_;
    const engine::Vec2 c = placed.Center() * ppu_;
    return {c.x - w * 0.5f, static_cast<float>(pixelHeight_) - c.y - h * 0.5f, w, h};
}

void UiView::FindCoverIn(const engine::ui::Node& node, Frame frame, float opacity, int pixelWidth) {
    if (!node.active) return;
    if (node.Kind() == NodeKind::FadeGroup) {
        opacity *= static_cast<const engine::ui::FadeGroup&>(node).alpha;
        if (opacity <= 0.003f) return;
    }
    if (node.Kind() == NodeKind::Image && opacity >= 0.999f) {
        const auto& image = static_cast<const engine::ui::Image&>(node);
        const SDL_FRect px = PixelRect(Placed(node, frame));
        // Rounded corners leave the screen's corners open unless they lie outside it.
        const float margin = image.cornerRadius * ppu_;
        if (image.sprite.empty() && image.color.a >= 0.999f && image.fillAmount >= 1.0f &&
            px.x <= -margin && px.y <= -margin && px.x + px.w >= pixelWidth + margin &&
            px.y + px.h >= pixelHeight_ + margin)
            cover_ = &node;
    }
    const Frame inner = ChildFrame(node, frame);
    for (const auto& child : node.Children()) FindCoverIn(*child, inner, opacity, pixelWidth);
}

void UiView::DrawNode(const engine::ui::Node& node, Frame frame, float opacity) {
    if (!node.active) return;
    if (node.Kind() == NodeKind::FadeGroup) {
        opacity *= static_cast<const engine::ui::FadeGroup&>(node).alpha;
        if (opacity <= 0.003f) return;
    }
    const SDL_FRect px = PixelRect(Placed(node, frame));
    const Frame inner = ChildFrame(node, frame);
    if (&node == cover_) cover_ = nullptr;
    if (!cover_) {
        switch (node.Kind()) {
            case NodeKind::Image:
                DrawImage(static_cast<const engine::ui::Image&>(node), px, opacity);
                break;
            case NodeKind::Label:
                DrawLabel(static_cast<const engine::ui::Label&>(node), px, opacity, inner.scale);
                break;
            case NodeKind::Slider:
                DrawSlider(static_cast<const engine::ui::Slider&>(node), px, opacity);
                break;
            default:
                break;
        }
    }
    for (const auto& child : node.Children()) DrawNode(*child, inner, opacity);
}

void UiView::DrawImage(const engine::ui::Image& image, const SDL_FRect& rect, float opacity) {
    SDL_FRect shown = rect;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == engine::ui::FillMethod::Horizontal) {
        shown.w *= fill;
    } else {
        shown.y += shown.h * (1.0f - fill);
        shown.h *= fill;
    }
    if (shown.w <= 0.0f || shown.h <= 0.0f) return;
    const SDL_Color colour = ToSdl(image.color, opacity);
    if (image.sprite == "icon.pause") {
        art_.DrawPauseIcon(shown, colour);
    } else if (image.sprite.rfind("booster.", 0) == 0) {
        // A booster button: its plate and the booster's picture; the forbidden mark has no
        // plate, it lies over the button.
        if (image.sprite != "booster.forbid") {
            art_.FillRoundedRect(shown, 32.0f * ppu_,
                                 ToSdl(engine::Color::FromRgb8(74, 78, 122), opacity));
        }
        const float inset = shown.w * 0.16f;
        art_.DrawIcon(image.sprite,
                      {shown.x + inset, shown.y + inset, shown.w - 2 * inset, shown.h - 2 * inset},
                      colour.a);
    } else if (image.sprite.rfind("icon.", 0) == 0) {
        // A white picture tinted by the node, square, on whole pixels in the node's middle.
        const float side = std::floor(std::min(shown.w, shown.h));
        SDL_Texture* icon = art_.InterfaceIcon(image.sprite, static_cast<int>(side));
        if (!icon) return;
        const SDL_FRect at{std::round(shown.x + (shown.w - side) * 0.5f),
                           std::round(shown.y + (shown.h - side) * 0.5f), side, side};
        SDL_SetTextureColorMod(icon, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(icon, colour.a);
        SDL_RenderCopyF(art_.Renderer(), icon, nullptr, &at);
    } else if (image.sprite.rfind("tile.", 0) == 0) {
        // A small picture of a tile, e.g. "tile.9" for the highest tile on the board.
        const int value = std::atoi(image.sprite.c_str() + 5);
        if (value <= 0) return;
        const TileSprite look =
            tileLook ? tileLook(value)
                     : TileSprite{ResourceBucket::GetTileColor(value), engine::Color::White()};
        SDL_Texture* t = art_.Tile(value, look, static_cast<int>(std::lround(shown.w)));
        if (!t) return;
        SDL_SetTextureAlphaMod(t, colour.a);
        SDL_RenderCopyF(art_.Renderer(), t, nullptr, &shown);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        art_.FillRoundedRect(shown, image.cornerRadius * ppu_, colour);
    }
}

void UiView::DrawLabel(const engine::ui::Label& label, const SDL_FRect& rect, float opacity,
                       float scale) {
    TextSource* text = art_.Text();
    if (label.text.empty() || !text || !fitter_) return;
    // Text is made at the label's own size and stretched for its scale animation, so the text
    // cache does not fill with one texture per animation step.
    const float unscaled = scale > 0.0f ? scale : 1.0f;
    const engine::ui::TextFit& fit = fitter_->Fit(label, ppu_);
    int tw = 0, th = 0;
    // The colour goes in without the opacity, which is applied to the finished texture below, so a
    // fade does not ask for a new colour at each step.
    SDL_Texture* t =
        text->Render(label.text, fit.setting, ToSdl(label.color), label.align, &tw, &th);
    if (!t || tw <= 0 || th <= 0) return;
    const float w = static_cast<float>(tw) * unscaled, h = static_cast<float>(th) * unscaled;
    float x = rect.x;
    if (label.align == engine::ui::TextAlign::Center) x = rect.x + (rect.w - w) * 0.5f;
    if (label.align == engine::ui::TextAlign::Right) x = rect.x + rect.w - w;
    // A texture 200 wide at scale 1.2 becomes 240 wide; centred in a rect of 300 it starts 30 from
    // the left.
    SDL_FRect at{x, rect.y + (rect.h - h) * 0.5f, w, h};
    if (std::fabs(unscaled - 1.0f) < 1e-4f) {
        // At its own size the text lies on whole pixels. Placed between two, a filtered texture
        // comes out blurred, and an unfiltered one, half a pixel over, is sampled on the edges
        // between its texels, so columns and rows come out doubled or dropped: seams through
        // the letters ("RESUM E").
        at.x = std::round(at.x);
        at.y = std::round(at.y);
    }
    // The entry points at the label, so it is usable only while the tree keeps that node, and the
    // next Draw clears it. Labels hidden by the cover are not recorded.
    if (recordLabels) drawnLabels.push_back({&label, rect, at, fit});
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
    SDL_RenderCopyF(art_.Renderer(), t, nullptr, &at);
    // The text source keeps this texture and may return it again, so full alpha is put back.
    SDL_SetTextureAlphaMod(t, 255);
}

void UiView::DrawSlider(const engine::ui::Slider& slider, const SDL_FRect& rect, float opacity) {
    const float radius = rect.h * 0.5f;
    art_.FillRoundedRect(rect, radius, ToSdl(slider.backgroundColor, opacity));
    const float share = std::clamp(slider.Normalized(), 0.0f, 1.0f);
    if (share <= 0.0f) return;
    SDL_FRect fill = rect;
    // The fill is at least as wide as the bar is high, which keeps its ends round: a bar of 200 by
    // 20 at a share of 0.05 would get 10 and gets 20.
    fill.w = std::max(rect.w * share, std::min(rect.h, rect.w));
    art_.FillRoundedRect(fill, radius, ToSdl(slider.fillColor, opacity));
}

}  // namespace tilerise::sdl
