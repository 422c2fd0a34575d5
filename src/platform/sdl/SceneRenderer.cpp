#include "platform/sdl/SceneRenderer.h"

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
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
    // Under a page that fills the screen the board would only be painted over.
    if (!ui_.FindCover(tree, pixelsPerUnit, camera.pixelWidth, camera.pixelHeight))
        board_.Draw(board, looks, camera);
    ui_.Draw(tree, pixelsPerUnit, camera.pixelHeight);
    board_.DrawConfetti(particles);
}

}  // namespace tilerise::sdl
