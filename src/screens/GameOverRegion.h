#pragma once

#include "board/GameBoardLevel.h"
#include "screens/PopupPageRegion.h"

namespace tilerise {

// The end of a game: the mode, its best score, this game's score and the reward points, with
// retry, home and settings.
class GameOverRegion : public PopupPageRegion {
  public:
    explicit GameOverRegion(engine::ui::Node& page);

    // Run after the game's reward points were added to the save record.
    void GameOverShowSetup();
    void ShowModeText(GameBoardLevel mode);
    void RetryBTN_OnClick();
    // The home button.
    void Cancel_OnClick();
    void SettingsBTN_OnClick();
    // Not offered on desktop: there is no games service or sharing to reach.
    void GameCenterBTN_OnClick() {}
    void OnAchievementClick() {}
    void ShareBTN_OnClick() {}

    engine::ui::Label* bestScore;
    engine::ui::Label* currentScore;
    engine::ui::Label* rewardScore;
    engine::ui::Label* modeText;
};

}  // namespace tilerise
