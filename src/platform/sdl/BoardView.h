#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "board/Board.h"
#include "engine/Camera.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "platform/sdl/ProceduralArt.h"
#include "presentation/CellLooks.h"
#include "presentation/ParticleColorRange.h"

namespace tilerise::sdl {

// Draws what the board keeps as state: the background with its empty places, every tile
// picture where it is now (resting tiles first, the held chain and phony tiles in front),
// the joints between linked tiles, and the effects: bursts in the tile's colour, sparkles and
// the confetti that falls from above the view.
class BoardView {
  public:
    struct Palette {
        SDL_Color page{43, 45, 66, 255};  // what lies around the board
        SDL_Color board{58, 61, 92, 255};
        SDL_Color slot{70, 74, 108, 255};
        SDL_Color joint{255, 255, 255, 235};
        SDL_Color jointCore{43, 45, 66, 255};
    };

    BoardView(ProceduralArt& art, engine::Random& looks);
    ~BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // Starts the effects that appeared since the last frame and moves every particle.
    void Update(const CellLooks& looks, const engine::Camera& camera, float dt, int confettiShots);
    void Draw(const Board& board, const CellLooks& looks, const engine::Camera& camera);
    // Where the board's picture will cover the page wholly this frame (it is opaque), made
    // ready for `Draw`: the page need not be cleared there. Empty when it is see-through.
    std::optional<SDL_Rect> OpaqueBackground(const Board& board, const engine::Camera& camera);
    // Confetti falls over everything, the HUD included, so it is drawn last.
    void DrawConfetti(const engine::Camera& camera);

    std::size_t ParticleCount() const { return effects_.Count() + confetti_.Count(); }
    Palette palette;
    // The confetti's colour range in the current theme; without one it is many-coloured.
    const ParticleColorRange* confettiColours = nullptr;

  private:
    SDL_FPoint ToPixels(const engine::Camera& camera, engine::Vec2 world) const;
    void DrawTiles(const Board& board, const CellLooks& looks, const engine::Camera& camera,
                   CellLayer layer);
    void DrawTile(const CellLook& look, const engine::Camera& camera, CellLayer layer);
    void DrawJoints(const Board& board, const CellLooks& looks, const engine::Camera& camera,
                    CellLayer layer);
    void DrawParticles(const engine::Particles& particles, const engine::Camera& camera);

    // The board's picture, made again when the window or the theme's colours changed.
    SDL_Texture* Background(const tilerise::Board& board, const engine::Camera& camera);

    ProceduralArt& art_;
    // The board and its empty places change only with the window, so they are one texture.
    SDL_Texture* background_ = nullptr;
    SDL_FRect backgroundRect_{};
    float backgroundKey_[4] = {0, 0, 0, 0};
    // The panel is made again when the theme changes its colours.
    SDL_Color backgroundColours_[3] = {};
    bool backgroundOpaque_ = false;
    engine::Particles effects_;
    engine::Particles confetti_;
    double lastBurstTime_ = -1.0;
    struct SparkleSeen {
        int count = 0;             // sparkle steps already played for the tile
        std::uint64_t update = 0;  // the last update that found the tile on the board
    };
    std::map<const CellLook*, SparkleSeen> sparklesSeen_;
    std::uint64_t updates_ = 0;
    int confettiSeen_ = 0;
};

}  // namespace tilerise::sdl
