#pragma once

#include <vector>

#include "board/Board.h"
#include "boosters/UpgradeControl.h"
#include "daily/AchievementRegion.h"
#include "daily/DailyMissionRegion.h"
#include "engine/Event.h"
#include "presentation/SoundControl.h"
#include "progress/LevelsControl.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "screens/ScoresRegion.h"

namespace tilerise {

// Where every outcome reported from below goes that is not the game flow's: the score panel
// and the HUD, the sound and the haptics, the level ladder's switch, the best-tile reward
// popup, and the missions' and achievements' counts. One place to read who hears what.
class OutcomeRoutes {
  public:
    struct Listeners {
        ScoresRegion& scores;
        MainUI& hud;
        PopupPage& popups;
        SoundControl& sound;
        LevelsControl& levels;
        DailyMissionRegion& missions;
        AchievementRegion& achievements;
    };

    OutcomeRoutes(Board& board, UpgradeControl& upgrades, const Listeners& to);
    OutcomeRoutes(const OutcomeRoutes&) = delete;
    OutcomeRoutes& operator=(const OutcomeRoutes&) = delete;

  private:
    void FromBoard(Board& board, const Listeners& to);
    void FromBoosters(UpgradeControl& upgrades, const Listeners& to);
    void FromSaveAndAds(const Listeners& to);

    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace tilerise
