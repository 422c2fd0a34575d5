/*
 * Builds the daily reward popup with its seven day panels and handles the regular and the doubled
 * claim. Connect supplies the bonus rules, the preferences and the booster stock; SetUp then
 * refreshes the texts, the colours and the buttons from them. A claim lowers the counters in the
 * rules, recolours the panels and passes the granting on to the popup page. A flag kept in the
 * preferences tells a later doubled claim whether the day's panel has already been coloured.
 */
#include "screens/DailyBonusRegion.h"

#include <functional>
#include <string>

#include "boosters/UpgradeControl.h"
#include "bridges/AdsModify.h"
#include "daily/DailyBonus.h"
#include "presentation/Local.h"
#include "screens/DeleteRowUpgradeUI.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "screens/UpgradeUI.h"
#include "screens/WildCardUpgradeUI.h"

namespace tilerise {

namespace {
using engine::ui::Rect;

constexpr engine::Color DayPanelColor = engine::Color::FromRgb8(238, 232, 220);
constexpr engine::Color UnclaimedText = engine::Color::Black();
constexpr float PanelSize = 280.0f;
constexpr float IconSize = 130.0f;

std::string Amount(int value) {
    return "*" + std::to_string(value);
}

// Every text under a panel, however deep.
void ForEachLabel(engine::ui::Node& node, const std::function<void(engine::ui::Label&)>& apply) {
    // The cast is valid only because Kind was checked first. A label's own children are visited as
    // well.
    if (node.Kind() == engine::ui::NodeKind::Label) apply(static_cast<engine::ui::Label&>(node));
    for (const auto& child : node.Children()) ForEachLabel(*child, apply);
}
}  // namespace

DailyBonusRegion::DailyBonusRegion(engine::ui::Node& page)
    : PopupPageRegion(page, "DailyBonusRegion") {
    // Seven panels need a taller card than the other popups.
    auto& card = Card();
    card.rect = {60, 150, 960, 1470};

    dailyRewardText =
        &parts.Text(card, "DailyBonusRegion.dailyRewardText", {0, 1345, 960, 110}, 76.0f);
    dailyRewardText->bold = true;
    rewardExplanationText =
        &parts.Text(card, "DailyBonusRegion.rewardExplanationText", {40, 1255, 880, 90}, 38.0f);
    rewardExplanationText->wrap = true;

    using U = UpgradeType;
    std::vector<engine::ui::Label*> amounts;
    const float left = 30.0f, gap = 30.0f;
    // The rows are 310 apart, the panel size of 280 plus the gap of 30. Three panels, two gaps and
    // both margins fill the card exactly: 840 + 60 + 60 = 960.
    const float row1 = 945.0f, row2 = 635.0f, row3 = 325.0f;
    for (int i = 0; i < 6; ++i) {
        // Index 4, the fifth day, falls in column 1 of the second row: x is 30 + 310 = 340 and y
        // is 635.
        const float x = left + static_cast<float>(i % 3) * (PanelSize + gap);
        const float y = i < 3 ? row1 : row2;
        // Takes only the first booster of each ladder entry, so the first six entries must not be
        // empty. The sixth day's list is then replaced by its two boosters.
        std::vector<U> kinds = {DailyBonus::Ladder()[i].front()};
        if (i == 5) kinds = {U::WildCard, U::DeleteRow};
        DayPanel(card, i, {x, y, PanelSize, PanelSize}, kinds, amounts);
    }
    // The last day fills a whole row: 960 less the two margins leaves 900.
    DayPanel(card, 6, {left, row3, 960.0f - 2 * left, PanelSize},
             {U::PauseTime, U::WildCard, U::DeleteRow}, amounts);
    // These named pointers rely on the order in which the panels were built. Five days add one
    // amount each, the sixth adds two and the seventh three, so the sixth starts at index 5 and
    // the seventh at 7. Changing a panel's boosters shifts the later indices.
    day1Text = dayLabels[0];
    day2Text = dayLabels[1];
    day3Text = dayLabels[2];
    day4Text = dayLabels[3];
    day5Text = dayLabels[4];
    plusDay1 = amounts[0];
    plusDay2 = amounts[1];
    plusDay3 = amounts[2];
    plusDay4 = amounts[3];
    plusDay5 = amounts[4];
    plus1Day6 = amounts[5];
    plus2Day6 = amounts[6];
    plus1Day7 = amounts[7];
    plus2Day7 = amounts[8];
    plus3Day7 = amounts[9];
    // Must list the values in the same order and number as the amounts collected above, because
    // the loop pairs them by index.
    const int values[] = {valueDay1,  valueDay2,  valueDay3,  valueDay4,  valueDay5,
                          value1Day6, value2Day6, value1Day7, value2Day7, value3Day7};
    for (std::size_t i = 0; i < amounts.size(); ++i) amounts[i]->text = Amount(values[i]);
    claimBTN = &parts.Button(card, "DailyBonusRegion.ClaimBTN_OnClick", {30, 180, 435, 120}, "",
                             [this] { ClaimBTN_OnClick(); });
    claimNowText = &parts.Text(*claimBTN, "DailyBonusRegion.claimNowText", {0, 0, 435, 120}, 48.0f,
                               ScreenStyle::ButtonText);
    claimNowText->bold = true;
    doubleBTN = &parts.Button(
        card, "DailyBonusRegion.DoubleClaimBTN_OnClick", {495, 180, 435, 120}, "CLAIM x2",
        [this] { DoubleClaimBTN_OnClick(); }, engine::Color::FromRgb8(64, 170, 110), 48.0f);
    closeBtn = &parts.Button(
        card, "DailyBonusRegion.CloseBTN_OnClick", {330, 40, 300, 110}, "CLOSE",
        [this] { CloseBTN_OnClick(); }, ScreenStyle::SecondaryButton, 44.0f);
}

engine::ui::Label& DailyBonusRegion::DayPanel(engine::ui::Node& card, int index, Rect rect,
                                              const std::vector<UpgradeType>& kinds,
                                              std::vector<engine::ui::Label*>& amounts) {
    const std::string name = "DailyBonusRegion.Day" + std::to_string(index + 1);
    auto& panel = parts.Panel(card, name, rect, DayPanelColor, 28.0f);
    dayRegions.push_back(&panel);
    const Rect labelRect{0, rect.h - 70, rect.w, 60};
    // Days 1 to 5 are set at set-up; days 6 and 7 have fixed texts that follow the language.
    auto& label = index < 5
                      ? parts.Text(panel, name + ".Label", labelRect, 40.0f, UnclaimedText)
                      : parts.Caption(panel, name + ".Label", labelRect,
                                      "DAY " + std::to_string(index + 1), 40.0f, UnclaimedText);
    label.bold = true;
    // The position in this list is the zero-based day index that the colouring and the flying
    // rewards look up, so panels must be built in day order.
    dayLabels.push_back(&label);
    const float count = static_cast<float>(kinds.size());
    // Pictures side by side, spread evenly over the panel.
    const float step = rect.w / count;
    // Two pictures in a 280 wide panel get 140 each, so they shrink to 110 to keep a gap of 30.
    // The wide last panel gives each picture 300 and keeps the full size.
    const float size = kinds.size() > 1 && rect.w < 400.0f ? 110.0f : IconSize;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // Centre of the k-th equal slice: with two pictures in 280 the centres are 70 and 210.
        const float cx = step * (static_cast<float>(k) + 0.5f);
        auto& icon =
            panel.Add<engine::ui::Image>(name + ".Icon" + std::to_string(k + 1),
                                         std::string("booster.") + UpgradeTypeName(kinds[k]));
        icon.rect = {cx - size * 0.5f, 70, size, size};
        auto& amount = parts.Text(panel, name + ".Amount" + std::to_string(k + 1),
                                  {cx - step * 0.5f, 12, step, 56}, 40.0f, UnclaimedText);
        amount.bold = true;
        amounts.push_back(&amount);
    }
    return label;
}

// Only the addresses are kept, so all three objects must outlive their use here. Until this is
// called SetUp fills in the texts and stops there, and the claim buttons do nothing.
void DailyBonusRegion::Connect(DailyBonus& rules, engine::PreferenceStore& preferences,
                               const UpgradeControl& stock) {
    rules_ = &rules;
    preferences_ = &preferences;
    stock_ = &stock;
}

bool DailyBonusRegion::isRecord() const {
    // A missing store or an unset key counts as not recorded.
    return preferences_ && preferences_->GetInt(IsRecordKey, 0) == 1;
}

void DailyBonusRegion::setIsRecord(bool value) {
    if (preferences_) preferences_->SetInt(IsRecordKey, value ? 1 : 0);
}

void DailyBonusRegion::SetUp() {
    dailyRewardText->text = Local::Localize("DAILY REWARD");
    rewardExplanationText->text = Local::Localize("COME BACK DAILY FOR BETTER REWARDS");
    day1Text->text = Local::Localize("DAY 1");
    day2Text->text = Local::Localize("DAY 2");
    day3Text->text = Local::Localize("DAY 3");
    day4Text->text = Local::Localize("DAY 4");
    day5Text->text = Local::Localize("DAY 5");
    claimNowText->text = Local::Localize("CLAIM NOW");
    // The texts above need no rules, so they are set even when nothing is connected yet.
    if (!rules_) return;
    const engine::ObservableInt* sign = rules_->SignRefresh();
    const engine::ObservableInt* doubles = rules_->DoubleRefresh();
    // With today's claim still open no panel has been coloured for it: an earlier day's claim
    // left undoubled must not make today's double claim scale and colour the day before.
    if (sign && sign->Value() > 0) setIsRecord(false);
    // The index of the day to claim doubles as the number of days before it, which are the ones to
    // show as claimed.
    CheckColor(rules_->DayToClaimIndex());
    if (!sign || sign->Value() <= 0) claimBTN->active = false;
    if (!doubles || doubles->Value() == 0) doubleBTN->active = false;
}

bool DailyBonusRegion::ClaimButtonWouldShow() const {
    const engine::ObservableInt* sign = rules_ ? rules_->SignRefresh() : nullptr;
    // The counter is checked along with the button, whose active flag is not updated when the
    // counter changes elsewhere.
    return claimBTN->active && sign && sign->Value() > 0;
}

bool DailyBonusRegion::DoubleButtonWouldShow() const {
    const engine::ObservableInt* doubles = rules_ ? rules_->DoubleRefresh() : nullptr;
    return doubleBTN->active && doubles && doubles->Value() != 0;
}

// Takes a count of claimed days, not an index: 3 paints panels 0 to 2 as claimed and the others as
// unclaimed. Every panel is repainted, so a smaller count also takes the claimed colour away
// again.
void DailyBonusRegion::CheckColor(int day) {
    for (std::size_t i = 0; i < dayLabels.size(); ++i) {
        const engine::Color colour = static_cast<int>(i) < day ? claimedColor : UnclaimedText;
        ForEachLabel(*dayLabels[i]->Parent(), [&](engine::ui::Label& l) { l.color = colour; });
    }
}

// The parameter is a zero-based index, while CheckColor wants a count, hence the k + 1: for an
// unpainted index 2 it gets 3 and paints panels 0 to 2. The range test comes first, so an index
// outside the list never reaches the label lookup.
void DailyBonusRegion::Recolour(int k) {
    // Colours the day being claimed, unless its panel already shows it claimed.
    if (k >= 0 && k < static_cast<int>(dayLabels.size()) && dayLabels[k]->color == claimedColor)
        CheckColor(k);
    else
        CheckColor(k + 1);
}

void DailyBonusRegion::ClaimBTN_OnClick() {
    if (!rules_ || !rules_->SignRefresh()) return;
    engine::ObservableInt& sign = *rules_->SignRefresh();
    sign.Set(sign.Value() - 1);
    if (!isRecord()) {
        Recolour(rules_->DayToClaimIndex());
        // Remembered so that a doubled claim later on does not colour a second panel for the same
        // day.
        setIsRecord(true);
    }
    if (PopupPage::Instance) PopupPage::Instance->DailyBonusRegion_OnClaim();
    claimBTN->active = false;
}

void DailyBonusRegion::DoubleClaimBTN_OnClick() {
    if (!rules_ || !rules_->SignRefresh() || !rules_->DoubleRefresh()) return;
    // Checked before either counter is touched, so a click while no ad is ready changes nothing.
    if (!AdsModify::IsAdsReady()) return;
    engine::ObservableInt& doubles = *rules_->DoubleRefresh();
    engine::ObservableInt& sign = *rules_->SignRefresh();
    doubles.Set(doubles.Value() - 1);
    sign.Set(sign.Value() - 1);
    // UpdateText multiplies by this, so after the video an amount of 1 reads *2.
    subRate = 2;
    AdsModify::ShowRewardVideo("double_claim", [this] { VideoSuccessfully(); });
}

void DailyBonusRegion::VideoSuccessfully() {
    if (!rules_) return;
    int k = rules_->DayToClaimIndex();
    if (!isRecord()) {
        Recolour(k);
        setIsRecord(true);
        // UpdateText expects a day number from 1 to 7. An unclaimed index of 2 therefore becomes
        // day 3. If the regular claim was already recorded, the index is used unchanged, which
        // relies on it having moved past the claimed day.
        ++k;
    }
    UpdateText(k);
    // Without today's regular claim both copies of the day's reward come at once.
    const bool doubles = claimBTN->active;
    if (PopupPage::Instance) PopupPage::Instance->DailyBonusRegion_OnDoubleClaim(doubles);
    // Switched off only after its state was read above; in the other order the popup page would
    // always be told false.
    claimBTN->active = false;
    doubleBTN->active = false;
    // Cleared so that the next claim colours its own panel.
    setIsRecord(false);
}

// Rewrites the amounts of one day, numbered from 1, at the current rate. A number outside 1 to 7
// changes nothing.
void DailyBonusRegion::UpdateText(int i) {
    auto show = [this](engine::ui::Label* label, int value) {
        label->text = Amount(value * subRate);
    };
    switch (i) {
        case 1:
            show(plusDay1, valueDay1);
            break;
        case 2:
            show(plusDay2, valueDay2);
            break;
        case 3:
            show(plusDay3, valueDay3);
            break;
        case 4:
            show(plusDay4, valueDay4);
            break;
        case 5:
            show(plusDay5, valueDay5);
            break;
        case 6:
            show(plus1Day6, value1Day6);
            show(plus2Day6, value2Day6);
            break;
        case 7:
            show(plus1Day7, value1Day7);
            show(plus2Day7, value2Day7);
            show(plus3Day7, value3Day7);
            break;
        default:
            break;
    }
}

// Sends one flying plus-one from the claimed day's label to the matching booster button for each
// entry, so a type listed twice flies twice. The day index counts from zero. The stock is only
// read here, to give each button the count that goes with its animation; nothing is granted.
void DailyBonusRegion::ClaimedRewards(const std::vector<UpgradeType>& rewards, int dayIndex) {
    MainUI* hud = MainUI::Instance;
    // Without the main interface, the stock or a valid day there is no start or target for the
    // flight, so the animation is skipped.
    if (!hud || !stock_ || dayIndex < 0 || dayIndex >= static_cast<int>(dayLabels.size())) return;
    const engine::Vec2 from = dayLabels[dayIndex]->ScreenRect().Center();
    for (UpgradeType type : rewards) {
        switch (type) {
            case UpgradeType::PauseTime:
                if (hud->timePauseUI)
                    hud->timePauseUI->FlyingPlusOneReceive(from, stock_->PauseTimeLeft(), 0.0f);
                break;
            case UpgradeType::WildCard:
                if (hud->wildCardUI)
                    hud->wildCardUI->FlyingPlusOneReceive(from, stock_->WildCardLeft(), 0.0f);
                break;
            case UpgradeType::DeleteRow:
                if (hud->deleteRowUI)
                    hud->deleteRowUI->FlyingPlusOneReceive(from, stock_->DeleteRowLeft(), 0.0f);
                break;
            case UpgradeType::ChangeCard:
                // Never part of the ladder.
                break;
        }
    }
}

void DailyBonusRegion::CloseBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->DailyBonusRegion_OnClose();
}

}  // namespace tilerise
