#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/ui/UiTree.h"
#include "presentation/PortraitLayout.h"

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

// The in-game interface as nodes of the interface tree: the HUD (level, mode, pause button,
// score panel, time bar), the countdown, and a plain stand-in for the popups until their own
// screens exist. The headless HUD objects keep what is shown; Sync copies it into the nodes
// once per frame, and the window draws the nodes.
class HudTree {
  public:
    explicit HudTree(engine::ui::UiTree& tree);
    HudTree(const HudTree&) = delete;
    HudTree& operator=(const HudTree&) = delete;

    // Lays the nodes out again for a window of another shape.
    void Build(const PortraitLayout& layout);
    void Sync(const MainUI* hud, const ScoresRegion* scores, const CountdownRegion* countdown,
              const PopupPage* popups, int modeIndex);

    // The pause button; the stand-in popup's one button (resume, or play again after a
    // game over).
    std::function<void()> onPause;
    std::function<void()> onPopupButton;

    engine::ui::UiTree& Tree() { return tree_; }

  private:
    engine::ui::UiTree& tree_;
    engine::ui::FadeGroup* gameUI_ = nullptr;
    engine::ui::Label* levelLabel_ = nullptr;
    engine::ui::Slider* levelBar_ = nullptr;
    engine::ui::Label* modeText_ = nullptr;
    engine::ui::Label* currentScore_ = nullptr;
    engine::ui::Label* bestScore_ = nullptr;
    engine::ui::Label* bestMax_ = nullptr;
    engine::ui::Image* bestTile_ = nullptr;
    engine::ui::Label* currentBestValue_ = nullptr;
    engine::ui::Label* gameMaxCount_ = nullptr;
    engine::ui::Label* gameMaxCountTitle_ = nullptr;
    engine::ui::Slider* timeSlider_ = nullptr;
    engine::ui::FadeGroup* countdown_ = nullptr;
    engine::ui::Label* countdownLabel_ = nullptr;
    engine::ui::FadeGroup* popup_ = nullptr;
    engine::ui::Label* popupTitle_ = nullptr;
    engine::ui::Label* popupText_ = nullptr;
    engine::ui::Label* popupButtonText_ = nullptr;
    engine::Subscription pauseClick_;
    engine::Subscription popupClick_;
};

}  // namespace tilerise
