#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/ui/UiTree.h"
#include "presentation/ScreenFit.h"
#include "presentation/ThemedInterface.h"

namespace engine::ui {
class Button;
class FadeGroup;
class Image;
class Label;
class Slider;
}  // namespace engine::ui

namespace tilerise {

class MainUI;
class ScoresRegion;
class CountdownRegion;
class PopupPage;

// The HUD as nodes of the interface tree (level, mode, score panel, time bar), inside the
// in-game interface group. The headless HUD objects keep what is shown; Sync copies it into
// the nodes once per frame, and the window draws the nodes. Build also fits the screens to
// the window's shape: the reference screen's place, the notch, the fit's adapters.
class HudTree {
  public:
    // With theme data the HUD's texts, panels and time bar follow the colour theme.
    explicit HudTree(engine::ui::UiTree& tree, const ThemeData* themes = nullptr);
    ~HudTree();
    HudTree(const HudTree&) = delete;
    HudTree& operator=(const HudTree&) = delete;

    // Lays the nodes out again for a window of another shape.
    void Build(const ScreenLayout& layout);
    void Sync(const MainUI* hud, const ScoresRegion* scores, const CountdownRegion* countdown,
              const PopupPage* popups, int modeIndex);

    engine::ui::UiTree& Tree() { return tree_; }

  private:
    engine::ui::UiTree& tree_;
    engine::ui::FadeGroup* gameUI_ = nullptr;
    engine::ui::Label* levelLabel_ = nullptr;
    engine::ui::Slider* levelBar_ = nullptr;
    engine::ui::Image* levelBarFill_ = nullptr;
    engine::ui::Label* modeText_ = nullptr;
    engine::ui::Label* currentScore_ = nullptr;
    engine::ui::Label* bestScore_ = nullptr;
    engine::ui::Label* bestMax_ = nullptr;
    engine::ui::Image* bestTile_ = nullptr;
    engine::ui::Label* currentBestValue_ = nullptr;
    engine::ui::Label* gameMaxCount_ = nullptr;
    engine::ui::Label* gameMaxCountTitle_ = nullptr;
    engine::ui::Slider* timeSlider_ = nullptr;
    engine::ui::Image* timeSliderFill_ = nullptr;
    const ThemeData* themes_ = nullptr;
    ThemedInterface themed_;
};

}  // namespace tilerise
