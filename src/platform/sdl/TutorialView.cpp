/*
 * Turns a FingerVisual into at most two pictures: the wild card on its plate, then the hand over
 * it. Both are sized from the camera's pixels per unit, and both flip the camera's upward y into
 * SDL's downward y.
 */
#include "platform/sdl/TutorialView.h"

#include <algorithm>
#include <cmath>

namespace tilerise::sdl {

namespace {
// Sizes in tiles.
constexpr float HandWidth = 0.95f;
constexpr float CardSize = 0.8f;
}  // namespace

void TutorialView::Draw(const FingerVisual& finger, const engine::Camera& camera) {
    if (finger.wildCardVisual) DrawWildCard(finger, camera);
    // Only the hand depends on `alpha`; the card above has already been drawn whatever its value.
    if (finger.alpha <= 0.003f) return;
    SDL_Texture* hand = art_.Finger();
    if (!hand) return;
    const float w = camera.PixelsPerUnit() * HandWidth;
    const float h = w * static_cast<float>(ProceduralArt::FingerHeight) /
                    static_cast<float>(ProceduralArt::FingerWidth);
    const SDL_FPoint tip{ProceduralArt::FingerTipX / ProceduralArt::FingerWidth * w,
                         ProceduralArt::FingerTipY / ProceduralArt::FingerHeight * h};
    const engine::Vec2 p = camera.WorldToScreen(finger.position);
    // Shifting by `tip` puts the fingertip, not the picture's corner, on the target point.
    const SDL_FRect at{p.x - tip.x, static_cast<float>(camera.pixelHeight) - p.y - tip.y, w, h};
    SDL_SetTextureAlphaMod(hand, static_cast<Uint8>(std::clamp(finger.alpha, 0.0f, 1.0f) * 255));
    // The game turns counter-clockwise, the renderer clockwise; both about the fingertip.
    SDL_RenderCopyExF(art_.Renderer(), hand, nullptr, &at, -finger.rotation, &tip, SDL_FLIP_NONE);
    SDL_SetTextureAlphaMod(hand, 255);
}

void TutorialView::DrawWildCard(const FingerVisual& finger, const engine::Camera& camera) {
    SDL_Texture* icon = art_.Icon("booster.WildCard");
    if (!icon) return;
    const float size = camera.PixelsPerUnit() * CardSize;
    const engine::Vec2 p = camera.WorldToScreen(finger.wildCardPosition);
    const SDL_FRect r{p.x - size * 0.5f, static_cast<float>(camera.pixelHeight) - p.y - size * 0.5f,
                      size, size};
    art_.FillRoundedRect(r, size * 0.2f, SDL_Color{74, 78, 122, 220});
    // UiView::DrawImage leaves its own alpha on the booster icons it draws, so full alpha is set
    // before this draw.
    SDL_SetTextureAlphaMod(icon, 255);
    SDL_RenderCopyF(art_.Renderer(), icon, nullptr, &r);
}

}  // namespace tilerise::sdl
