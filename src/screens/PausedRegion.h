#pragma once

#include "screens/PopupPageRegion.h"

namespace tilerise {

// The pause popup: resume, retry, home, the three setting switches, the tutorial and the
// leaderboard.
class PausedRegion : public PopupPageRegion {
  public:
    explicit PausedRegion(engine::ui::Node& page);

    void SetShow(bool show, bool video = false) override;
    void Setup();
    void SoundBTN_OnClick();
    void MusicBTN_OnClick();
    void HapticBTN_OnClick();
    void RetryBTN_OnClick();
    void HomeBTN_OnClick();
    void CloseBTN_OnClick();
    // Replays the tutorial.
    void TutorialBTN_OnClick();
    // Not offered on desktop: there is no games service to reach.
    void OnGameCenterClick() {}
    void OnAchievementsClick() {}

    engine::ui::Label* soundLabel;
    engine::ui::Label* musicLabel;
    engine::ui::Label* hapticLabel;
    engine::ui::Label* pausedText;
    engine::ui::Label* retryText;
    engine::ui::Label* gameCenterText;
    engine::ui::Label* tutorialText;
};

}  // namespace tilerise
