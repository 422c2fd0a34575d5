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

    // Opacity 1 or 0 at once, and both input flags.
    void SetEnabled(bool enabled) { cGroup->SetShown(enabled); }

    engine::ui::FadeGroup* cGroup;
};

}  // namespace tilerise
