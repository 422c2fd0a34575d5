#pragma once

#include <optional>

#include "boosters/UpgradeType.h"
#include "engine/Routine.h"
#include "progress/LevelsControl.h"
#include "screens/PopupPageRegion.h"
#include "screens/RewardVisuals.h"

namespace tilerise {

// The news popup: a booster just won or bought, a doubled score, or with no reward a new best
// score; confetti and, for a booster during a game, a plus-one flying to its button.
class NewsRegion : public PopupPageRegion {
  public:
    NewsRegion(engine::ui::Node& page, engine::RoutineScheduler& scheduler);
    ~NewsRegion() override;

    void SetUp(std::optional<LevelsControl::LevelReward> reward);
    void SetUpgradeVisual(engine::ui::Node* targetVisual);
    // The popup has appeared: the row timer stops if the board runs, and the show sequence
    // plays.
    void OnShow();
    engine::Routine OnShowRoutine();
    void CloseBTN_OnClick();

    engine::ui::Label* rewardTitleLabel;
    engine::ui::Label* rewardExplanationLabel;
    engine::ui::Label* congratsText;
    RewardVisuals visuals;
    std::optional<UpgradeType> targetUpgradeReward;
    // Opened over the score shop after a purchase: closing goes back to the shop.
    bool returnToShop = false;

  private:
    engine::RoutineRunner routines_;
};

}  // namespace tilerise
