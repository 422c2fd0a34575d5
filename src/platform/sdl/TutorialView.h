#pragma once

#include "engine/Camera.h"
#include "platform/sdl/ProceduralArt.h"
#include "screens/FingerVisual.h"

namespace tilerise::sdl {

// Draws the tutorial's hand where it points on the board, turned as it leans in, and the wild
// card it carries or the player drags, over everything else.
class TutorialView {
  public:
    explicit TutorialView(ProceduralArt& art) : art_(art) {}

    void Draw(const FingerVisual& finger, const engine::Camera& camera);

  private:
    void DrawWildCard(const FingerVisual& finger, const engine::Camera& camera);

    ProceduralArt& art_;
};

}  // namespace tilerise::sdl
