#include "platform/sdl/SceneRenderer.h"

#include <algorithm>

namespace tilerise::sdl {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextSource* text, engine::Random& looks)
    : renderer_(renderer), art_(renderer, text), board_(art_, looks), ui_(art_) {
    // Panels, backdrops and glows are see-through; every fill blends.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::Draw(const tilerise::Board& board, const CellLooks& looks,
                         const engine::Camera& camera, const engine::Camera& particles,
                         const engine::ui::UiTree& tree, float pixelsPerUnit) {
    board_.palette.page = background;
    // Under a page that fills the screen the board would only be painted over.
    const bool boardShown =
        !ui_.FindCover(tree, pixelsPerUnit, camera.pixelWidth, camera.pixelHeight);
    ClearPage(boardShown ? board_.OpaqueBackground(board, camera) : std::nullopt);
    if (boardShown) board_.Draw(board, looks, camera);
    ui_.Draw(tree, pixelsPerUnit, camera.pixelHeight);
    board_.DrawConfetti(particles);
}

void SceneRenderer::ClearPage(const std::optional<SDL_Rect>& covered) {
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    int w = 0, h = 0;
    if (!covered || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        SDL_RenderClear(renderer_);
        return;
    }
    // The bands above and below the board's picture and the strips at its sides; what it
    // covers is painted over whole.
    const int top = std::clamp(covered->y, 0, h),
              bottom = std::clamp(covered->y + covered->h, 0, h);
    const int left = std::clamp(covered->x, 0, w),
              right = std::clamp(covered->x + covered->w, 0, w);
    const SDL_Rect around[4] = {{0, 0, w, top},
                                {0, bottom, w, h - bottom},
                                {0, top, left, bottom - top},
                                {right, top, w - right, bottom - top}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(renderer_, around, 4);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

}  // namespace tilerise::sdl
