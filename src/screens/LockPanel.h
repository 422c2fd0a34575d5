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

    engine::ui::Image* panel;
    engine::ui::Label* context;
    GameBoardLevel quality = GameBoardLevel::Easy;

  private:
    ScreenParts parts_;
};

}  // namespace tilerise
