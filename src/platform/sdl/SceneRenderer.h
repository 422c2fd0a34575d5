#pragma once

#include <SDL.h>

#include <optional>

#include "board/Board.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/ui/UiTree.h"
#include "platform/sdl/BoardView.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/UiView.h"

namespace tilerise::sdl {

// One frame of the game on screen, back to front: the page, the board with its tiles and
// effects, the interface, and the confetti over all of it.
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, TextSource* text, engine::Random& looks);

    void Update(const CellLooks& looks, const engine::Camera& camera, float dt, int confettiShots) {
        board_.Update(looks, camera, dt, confettiShots);
    }
    // The confetti is drawn over the interface by `particles`, the camera that follows the
    // game camera.
    void Draw(const Board& board, const CellLooks& looks, const engine::Camera& camera,
              const engine::Camera& particles, const engine::ui::UiTree& tree, float pixelsPerUnit);

    ProceduralArt& Art() { return art_; }
    BoardView& Board() { return board_; }
    UiView& Ui() { return ui_; }
    SDL_Color background{43, 45, 66, 255};

  private:
    // Paints the page colour everywhere but where an opaque picture will cover it.
    void ClearPage(const std::optional<SDL_Rect>& covered);

    SDL_Renderer* renderer_;
    ProceduralArt art_;
    BoardView board_;
    UiView ui_;
};

}  // namespace tilerise::sdl
