#pragma once

#include <SDL.h>

#include "engine/Camera.h"
#include "engine/ui/Rect.h"
#include "platform/sdl/ProceduralArt.h"
#include "screens/BoosterBar.h"

namespace tilerise::sdl {

// What the booster bar shows beyond its buttons, which the interface drawing already paints:
// the frost over the time bar while a stop-timer runs, the plus-ones flying to a count, and
// the booster images dragged across the board under the finger, drawn over everything.
class BoosterBarView {
  public:
    explicit BoosterBarView(ProceduralArt& art) : art_(art) {}

    // `timeBar` in interface units; `now` the game clock.
    void Draw(BoosterBar& bar, bool timerFrozen, const engine::ui::Rect& timeBar,
              const engine::Camera& camera, float pixelsPerUnit, double now);

  private:
    SDL_FRect ToPixels(const engine::ui::Rect& r, float ppu, int pixelHeight) const;
    void DrawFrost(const engine::ui::Rect& timeBar, float ppu, int pixelHeight, double now);
    void DrawFlying(const UpgradeUI& ui, float ppu, int pixelHeight, double now);
    void DrawDragged(const DraggableUpgradeUI& ui, const engine::Camera& camera);

    ProceduralArt& art_;
};

}  // namespace tilerise::sdl
