#pragma once

#include <optional>

#include "boosters/UpgradeType.h"
#include "engine/Routine.h"
#include "progress/LevelsControl.h"
#include "screens/PopupPageRegion.h"
#include "screens/RewardVisuals.h"

namespace tilerise {

// The level-up popup: the new level's reward with its picture, a plus-one flying to the
// booster's button, confetti, and on every third popup the offer of one more of the booster
// for a video ("get_item").
class LevelUpRegion : public PopupPageRegion {
  public:
    LevelUpRegion(engine::ui::Node& page, engine::RoutineScheduler& scheduler);
    ~LevelUpRegion() override;

    void SetUp(std::optional<LevelsControl::LevelReward> reward);
    // The same with the video offer decided beforehand (a level-up kept for later was counted
    // when it came due).
    void SetUp(std::optional<LevelsControl::LevelReward> reward, bool offerVideo);
    // Whether this level-up popup carries the video offer: every third one since the last
    // offer (the ladder's `showTimes` above 2, which then starts again from 0).
    static bool TakeVideoOffer();
    // The popup has appeared.
    void OnShow();
    engine::Routine OnShowRoutine();
    void OnDoubleClick();
    void VideoSuccessfully();
    void CloseBTN_OnClick();

    engine::ui::Label* titleLabel;
    engine::ui::Label* congratsText;
    engine::ui::Label* rewardTitleLabel;
    engine::ui::Label* rewardExplanationLabel;
    RewardVisuals visuals;
    // The double-by-video offer.
    engine::ui::Node* adsGroup;
    // The booster the video would add one more of.
    std::optional<UpgradeType> targetUpgradeReward;

  private:
    engine::RoutineRunner routines_;
};

}  // namespace tilerise
