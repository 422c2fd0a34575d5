/*
 * Builds the reward pictures that popups share and maps rewards and booster types to their
 * picture, title and bar button. A popup calls Build once, picks a node with VisualFor and passes
 * it to Show. PlusOneThenConfetti then starts the flight from that booster's picture to the bar
 * and times the confetti. The free functions reach the bar through MainUI::Instance and do nothing
 * or return null when it is absent.
 */
#include "screens/RewardVisuals.h"

#include "boosters/UpgradeControl.h"
#include "screens/ChangeCardUpgradeUI.h"
#include "screens/ConfettiCannon.h"
#include "screens/DeleteRowUpgradeUI.h"
#include "screens/MainUI.h"
#include "screens/UpgradeUI.h"
#include "screens/WildCardUpgradeUI.h"

namespace tilerise {

namespace {
constexpr engine::Color kGlow = engine::Color::FromRgb8(255, 214, 120, 110);
constexpr engine::Color kDoubleScore = engine::Color::FromRgb8(242, 142, 56);
}  // namespace

void RewardVisuals::Build(ScreenParts& parts, engine::ui::Node& parent, const std::string& owner,
                          engine::ui::Rect rect) {
    // The glow is the largest centred square that fits, and the pictures take 72% of its side. A
    // 600 by 400 rectangle gives a square of 400 set in by 100, and pictures of 288 set in by a
    // further 56.
    const float side = std::min(rect.w, rect.h);
    const engine::ui::Rect square{rect.x + (rect.w - side) * 0.5f, rect.y + (rect.h - side) * 0.5f,
                                  side, side};
    const float inner = side * 0.72f;
    const engine::ui::Rect picture{square.x + (side - inner) * 0.5f,
                                   square.y + (side - inner) * 0.5f, inner, inner};
    rewardImage = &parts.Panel(parent, owner + ".rewardImage", square, kGlow, side * 0.5f);
    // The four boosters share one rectangle, since no more than one of them is active at a time.
    // The sprite name comes from the type, as "booster." and UpgradeTypeName.
    auto booster = [&](const char* field, UpgradeType type) -> engine::ui::Node* {
        auto& image = parent.Add<engine::ui::Image>(
            owner + "." + field, std::string("booster.") + UpgradeTypeName(type));
        image.rect = picture;
        return &image;
    };
    wildCardVisual = booster("wildCardVisual", UpgradeType::WildCard);
    timeStopVisual = booster("timeStopVisual", UpgradeType::PauseTime);
    bombVisual = booster("bombVisual", UpgradeType::DeleteRow);
    changeCardVisual = booster("changeCardVisual", UpgradeType::ChangeCard);
    auto& x2 = parts.Panel(parent, owner + ".x2Visual", picture, kDoubleScore, inner * 0.5f);
    auto& label = parts.Text(x2, owner + ".x2Visual.Label", {0, 0, inner, inner}, inner * 0.45f,
                             ScreenStyle::ButtonText);
    label.text = "x2";
    label.bold = true;
    x2Visual = &x2;
    // Must stay last: Show writes through all six node pointers, so each has to be set by then.
    Show(nullptr);
}

engine::ui::Node* RewardVisuals::VisualFor(std::optional<LevelsControl::LevelReward> reward) const {
    if (!reward) return nullptr;
    switch (*reward) {
        case LevelsControl::LevelReward::WildCard1x:
            return wildCardVisual;
        case LevelsControl::LevelReward::TimePause1x:
            return timeStopVisual;
        case LevelsControl::LevelReward::DeleteRow1x:
            return bombVisual;
        case LevelsControl::LevelReward::CurrentScoreDouble:
            return x2Visual;
        case LevelsControl::LevelReward::ChangeCard1x:
            return changeCardVisual;
    }
    // Reached only by a value outside the enum's listed cases; it then counts as no reward.
    return nullptr;
}

// Needs Build to have run. The visuals are matched by address, so a node that is not one of the
// five would light the glow with no picture on it.
void RewardVisuals::Show(engine::ui::Node* target) {
    for (engine::ui::Node* visual :
         {wildCardVisual, timeStopVisual, bombVisual, x2Visual, changeCardVisual})
        visual->active = visual == target;
    rewardImage->active = target != nullptr;
}

// Takes a booster type, not a level reward, so the doubled score has no anchor and sends nothing
// to the bar.
engine::ui::Node* RewardVisuals::PlusOneAnchor(UpgradeType type) const {
    switch (type) {
        case UpgradeType::WildCard:
            return wildCardVisual;
        case UpgradeType::PauseTime:
            return timeStopVisual;
        case UpgradeType::DeleteRow:
            return bombVisual;
        case UpgradeType::ChangeCard:
            return changeCardVisual;
    }
    return nullptr;
}

// `visuals` is held by reference and read before the first wait, so it has to be alive when the
// routine starts running; `target` is a copy.
engine::Routine PlusOneThenConfetti(const RewardVisuals& visuals,
                                    std::optional<UpgradeType> target) {
    if (target) {
        if (const engine::ui::Node* anchor = visuals.PlusOneAnchor(*target))
            FlyPlusOneToBar(*target, *anchor, 1.0f);
    }
    // The flight is not awaited. Counted from the start of the routine, the confetti shoots at 0.5
    // s and the routine ends at 1 s, with or without a plus-one.
    co_await engine::Wait(0.5);
    ConfettiCannon::Shoot();
    co_await engine::Wait(0.5);
}

// These texts are lookup keys as well as titles, so changing one also means changing its entry in
// the translations.
const char* LevelRewardTitle(LevelsControl::LevelReward reward) {
    switch (reward) {
        case LevelsControl::LevelReward::WildCard1x:
            return "WILD CARD";
        case LevelsControl::LevelReward::TimePause1x:
            return "STOP TIMER";
        case LevelsControl::LevelReward::DeleteRow1x:
            return "BOMB";
        case LevelsControl::LevelReward::CurrentScoreDouble:
            return "DOUBLE SCORE";
        case LevelsControl::LevelReward::ChangeCard1x:
            return "换位卡";
    }
    return "";
}

// Callers have to check for null, which is what they get before the HUD exists.
UpgradeUI* BarButton(UpgradeType type) {
    MainUI* hud = MainUI::Instance;
    if (!hud) return nullptr;
    switch (type) {
        case UpgradeType::PauseTime:
            return hud->timePauseUI;
        case UpgradeType::WildCard:
            return hud->wildCardUI;
        case UpgradeType::DeleteRow:
            return hud->deleteRowUI;
        case UpgradeType::ChangeCard:
            return hud->changeCardUI;
    }
    return nullptr;
}

void FlyPlusOneToBar(UpgradeType type, const engine::ui::Node& anchor, float delay) {
    UpgradeUI* button = BarButton(type);
    if (!button || !UpgradeControl::Instance) return;
    // The content's current vertical offset is taken out of the start point: with the content at y
    // -500, an anchor now seen at 300 launches from 800.
    engine::Vec2 from = anchor.ScreenRect().Center();
    // The page is still sliding in when a popup appears; the plus-one waits where the anchor
    // comes to rest.
    for (const engine::ui::Node* n = anchor.Parent(); n; n = n->Parent())
        if (n->Name() == "PopupPage.Content") from.y -= n->rect.y;
    // The count is read at this call, not on arrival, so a booster must be granted before its
    // flight starts for the number passed on to include it.
    button->FlyingPlusOneReceive(from, UpgradeControl::Instance->UsesLeft(type), delay);
}

}  // namespace tilerise
