/*
 * Paints the moving extras of the booster bar through the shared art and its SDL renderer, reading
 * the bar's state on each call and keeping none of its own. Draw lays down the frost first, then
 * the plus-ones, then the dragged images, so later things cover earlier ones. Interface units and
 * camera screen coordinates both count y upward while SDL counts it downward, so positions are
 * flipped against the pixel height before drawing.
 */
#include "platform/sdl/BoosterBarView.h"

#include <cmath>

namespace tilerise::sdl {

// SDL wants the top edge, which in upward units is y + h. With ppu 2 and a height of 1000, the
// rectangle {10, 20, 30, 40} becomes {20, 880, 60, 80}.
SDL_FRect BoosterBarView::ToPixels(const engine::ui::Rect& r, float ppu, int pixelHeight) const {
    return {r.x * ppu, static_cast<float>(pixelHeight) - (r.y + r.h) * ppu, r.w * ppu, r.h * ppu};
}

void BoosterBarView::Draw(BoosterBar& bar, bool timerFrozen, const engine::ui::Rect& timeBar,
                          const engine::Camera& camera, float pixelsPerUnit, double now) {
    const int ph = camera.pixelHeight;
    if (timerFrozen) DrawFrost(timeBar, pixelsPerUnit, ph, now);
    for (const UpgradeUI* ui : {static_cast<const UpgradeUI*>(&bar.TimePause()),
                                static_cast<const UpgradeUI*>(&bar.WildCard()),
                                static_cast<const UpgradeUI*>(&bar.DeleteRow()),
                                static_cast<const UpgradeUI*>(&bar.ChangeCard())})
        DrawFlying(*ui, pixelsPerUnit, ph, now);
    for (const DraggableUpgradeUI* ui : {static_cast<const DraggableUpgradeUI*>(&bar.WildCard()),
                                         static_cast<const DraggableUpgradeUI*>(&bar.DeleteRow()),
                                         static_cast<const DraggableUpgradeUI*>(&bar.ChangeCard())})
        DrawDragged(*ui, camera);
}

void BoosterBarView::DrawFrost(const engine::ui::Rect& timeBar, float ppu, int pixelHeight,
                               double now) {
    // An icy sheet over the bar with a slow glint moving along it, so a stopped timer reads as
    // frozen rather than broken.
    const SDL_FRect r = ToPixels(timeBar, ppu, pixelHeight);
    const float radius = r.h * 0.5f;
    art_.FillRoundedRect(r, radius, SDL_Color{150, 215, 255, 150});
    const float border = std::max(2.0f, r.h * 0.12f);
    art_.FillRoundedRect({r.x, r.y, r.w, border}, border * 0.5f, SDL_Color{235, 248, 255, 200});
    // The phase runs from 0 up to 1 in 1 / 0.35, about 2.9 seconds, then the glint starts again at
    // the left. The remainder is taken in double, before narrowing to float, so the motion stays
    // smooth when the clock is large.
    const float t = static_cast<float>(std::fmod(now * 0.35, 1.0));
    const float glintW = r.w * 0.12f;
    art_.FillRoundedRect({r.x + (r.w - glintW) * t, r.y, glintW, r.h}, radius,
                         SDL_Color{255, 255, 255, 90});
}

void BoosterBarView::DrawFlying(const UpgradeUI& ui, float ppu, int pixelHeight, double now) {
    if (!ui.Flying() || !art_.Text()) return;
    const engine::Vec2 at = ui.Flying()->PositionAt(now);
    int w = 0, h = 0;
    SDL_Texture* text =
        art_.Text()->Render("+1", {static_cast<int>(std::lround(56.0f * ppu)), true},
                            SDL_Color{255, 226, 120, 255}, TextAlign::Left, &w, &h);
    if (!text) return;
    // Whole pixels as it flies, so no column of the text is sampled twice or skipped.
    const SDL_Rect r{static_cast<int>(std::lround(at.x * ppu - w * 0.5f)),
                     static_cast<int>(std::lround(pixelHeight - at.y * ppu - h * 0.5f)), w, h};
    SDL_RenderCopy(art_.Renderer(), text, nullptr, &r);
}

void BoosterBarView::DrawDragged(const DraggableUpgradeUI& ui, const engine::Camera& camera) {
    if (!ui.curDragVisual) return;
    SDL_Texture* icon = art_.Icon(ui.curDragVisual->sprite);
    if (!icon) return;
    // A little larger than a tile and centred on the finger, so it reads as the card in hand.
    const float size = camera.PixelsPerUnit() * 1.1f;
    const engine::Vec2 p = camera.WorldToScreen(ui.curDragVisual->position);
    const SDL_FRect r{p.x - size * 0.5f, static_cast<float>(camera.pixelHeight) - p.y - size * 0.5f,
                      size, size};
    art_.FillRoundedRect(r, size * 0.2f, SDL_Color{74, 78, 122, 200});
    // The alpha modulation stays with the texture between draws, so it is set to full here in case
    // an earlier draw left it faded.
    SDL_SetTextureAlphaMod(icon, 255);
    SDL_RenderCopyF(art_.Renderer(), icon, nullptr, &r);
}

}  // namespace tilerise::sdl
