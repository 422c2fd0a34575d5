#pragma once

#include "engine/ui/FadeGroup.h"

namespace tilerise {

// The fade group that holds the whole in-game interface (HUD, booster bar).
class GameUI {
  public:
    static GameUI* Instance;

    explicit GameUI(engine::ui::Node& parent);
    ~GameUI();
    GameUI(const GameUI&) = delete;
    GameUI& operator=(const GameUI&) = delete;

    // The group covers the whole interface.
    void FitTo(float width, float height) { cGroup->rect = {0, 0, width, height}; }
    // Opacity 1 or 0 at once, and both input flags.
    void SetEnabled(bool enabled) { cGroup->SetShown(enabled); }

    engine::ui::FadeGroup* cGroup;
};

}  // namespace tilerise
