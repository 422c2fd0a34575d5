#pragma once

#include "board/GameBoardLevel.h"
#include "screens/ScreenParts.h"

namespace tilerise {

// Explains how to unlock a locked mode and lets the player advance the unlock by watching
// rewarded videos ("totalLock").
class LockPanel {
  public:
    explicit LockPanel(engine::ui::Node& parent);
    ~LockPanel();
    LockPanel(const LockPanel&) = delete;
    LockPanel& operator=(const LockPanel&) = delete;

    void Init(GameBoardLevel mode);
    void Refresh();
    void OnClickAds();
    void Close();

    // The panel as a whole (shown or hidden): a dimmed backdrop over the start screen and the
    // card with the conditions and the buttons.
    engine::ui::Node* panel;
    engine::ui::Image* card;
    engine::ui::Label* context;
    GameBoardLevel quality = GameBoardLevel::Easy;

  private:
    ScreenParts parts_;
};

}  // namespace tilerise
