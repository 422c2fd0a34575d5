#pragma once

#include <vector>

#include "boosters/UpgradeType.h"
#include "engine/Color.h"
#include "engine/PreferenceStore.h"
#include "screens/PopupPageRegion.h"

namespace tilerise {

class DailyBonus;
class UpgradeControl;

// The daily bonus popup: the seven days of the sign-in ladder, today's claim and the claim
// doubled by a video. The rules decide what a claim gives; the region colours the days
// claimed, scales the amounts shown after a doubled claim, and sends a "+1" from the day to
// the booster bar for every booster handed out.
class DailyBonusRegion : public PopupPageRegion {
  public:
    // The preference that says the days were coloured for a claim not yet doubled.
    static constexpr const char* IsRecordKey = "isRecord";

    explicit DailyBonusRegion(engine::ui::Node& page);

    // The rules, the preference store and the booster stock the counts come from. Until
    // connected (no daily features) the popup is never shown and the buttons do nothing.
    void Connect(DailyBonus& rules, engine::PreferenceStore& preferences,
                 const UpgradeControl& stock);
    void Disconnect() { rules_ = nullptr; }
    DailyBonus* Rules() const { return rules_; }

    // Each time the popup opens: texts, colours, and today's buttons. A button hidden once
    // stays hidden for the run.
    void SetUp();
    void ClaimBTN_OnClick();
    void DoubleClaimBTN_OnClick();
    // The double claim's video was watched to its end.
    void VideoSuccessfully();
    void CloseBTN_OnClick();
    // Texts of the days before `day` (an index, 0 = day 1) take claimedColor, the others black.
    void CheckColor(int day);
    // Day `i`'s amounts (1 to 7) read "*" and their base value times subRate.
    void UpdateText(int i);
    // A "+1" flies from day `dayIndex` to the bar's button of each reward.
    void ClaimedRewards(const std::vector<UpgradeType>& rewards, int dayIndex);

    bool isRecord() const;
    void setIsRecord(bool value);

    // What set-up would show if the popup opened now.
    bool ClaimButtonWouldShow() const;
    bool DoubleButtonWouldShow() const;

    engine::Color claimedColor = engine::Color::FromRgb8(46, 160, 90);
    std::vector<engine::ui::Image*> dayRegions;
    std::vector<engine::ui::Label*> dayLabels;
    engine::ui::Button* claimBTN;
    engine::ui::Button* doubleBTN;
    engine::ui::Button* closeBtn;

    engine::ui::Label* dailyRewardText;
    engine::ui::Label* rewardExplanationText;
    engine::ui::Label* day1Text;
    engine::ui::Label* day2Text;
    engine::ui::Label* day3Text;
    engine::ui::Label* day4Text;
    engine::ui::Label* day5Text;
    engine::ui::Label* claimNowText;

    // The amounts on the panels and their base values, as the ladder gives them.
    engine::ui::Label* plusDay1;
    engine::ui::Label* plusDay2;
    engine::ui::Label* plusDay3;
    engine::ui::Label* plusDay4;
    engine::ui::Label* plusDay5;
    engine::ui::Label* plus1Day6;
    engine::ui::Label* plus2Day6;
    engine::ui::Label* plus1Day7;
    engine::ui::Label* plus2Day7;
    engine::ui::Label* plus3Day7;
    int valueDay1 = 1;
    int valueDay2 = 1;
    int valueDay3 = 2;
    int valueDay4 = 1;
    int valueDay5 = 2;
    int value1Day6 = 1;
    int value2Day6 = 1;
    int value1Day7 = 1;
    int value2Day7 = 1;
    int value3Day7 = 2;
    int subRate = 2;

  private:
    // One day's panel: its label and one picture with an amount per kind of booster it gives.
    engine::ui::Label& DayPanel(engine::ui::Node& card, int index, engine::ui::Rect rect,
                                const std::vector<UpgradeType>& kinds,
                                std::vector<engine::ui::Label*>& amounts);
    void Recolour(int k);

    DailyBonus* rules_ = nullptr;
    engine::PreferenceStore* preferences_ = nullptr;
    const UpgradeControl* stock_ = nullptr;
};

}  // namespace tilerise
