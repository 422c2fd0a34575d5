#include "screens/HudTree.h"

#include <algorithm>
#include <string>

#include "board/GameBoardLevel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "screens/CountdownRegion.h"
#include "screens/GameUI.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "screens/ScoresRegion.h"
#include "screens/SplashScreenUI.h"

namespace tilerise {

using namespace engine::ui;

namespace {

const engine::Color kText = engine::Color::FromRgb8(244, 233, 216);
const engine::Color kSoftText = engine::Color::FromRgb8(176, 180, 214);
const engine::Color kPanel = engine::Color::FromRgb8(58, 61, 92);
const engine::Color kAccent = engine::Color::FromRgb8(245, 185, 113);
// How far the score keeps from the panel's sides: clear of the small tile of the highest value
// on the left, and on the right clear of this game's count of 16s once it shows.
constexpr float kScoreClearOfTile = 160;
constexpr float kScoreClearOfCount = 310;

Label& AddLabel(Node& parent, const char* name, Rect rect, float size, engine::Color color,
                TextAlign align = TextAlign::Center) {
    Label& label = parent.Add<Label>(name, "", size);
    label.rect = rect;
    label.color = color;
    label.align = align;
    return label;
}

}  // namespace

HudTree::HudTree(UiTree& tree, const ThemeData* themes) : tree_(tree), themes_(themes) {}

HudTree::~HudTree() {
    if (MainUI::Instance &&
        MainUI::Instance->sliderBgVisual == themed_.SliderBackground("sliderBgVisual"))
        MainUI::Instance->sliderBgVisual = nullptr;
}

void HudTree::Build(const ScreenLayout& l) {
    Node& root = tree_.Root();
    tree_.PointerCancel();
    // The themed elements point at the nodes about to go.
    if (MainUI::Instance) MainUI::Instance->sliderBgVisual = nullptr;
    themed_.Clear();
    if (gameUI_ && gameUI_->Parent()) gameUI_->Parent()->Remove(gameUI_);
    tree_.SetSize(l.width, l.height);
    // The screens are laid out on the reference screen; they stand in the middle of the safe
    // area, and the in-game interface keeps clear of the screen's insets.
    if (GameUI::Instance) GameUI::Instance->FitTo(l.width, l.height);
    if (SplashScreenUI::Instance) SplashScreenUI::Instance->FitTo(l.screen);
    if (PopupPage::Instance) PopupPage::Instance->FitTo(l.screen);
    if (CountdownRegion::Instance) CountdownRegion::Instance->FitTo(l.screen);
    l.ApplyNotch(root);

    // The HUD goes into the in-game interface, under the screens built above it. The layout's
    // places are in interface units; the HUD's nodes stand in its own frame.
    Node& parent = GameUI::Instance ? *static_cast<Node*>(GameUI::Instance->cGroup) : root;
    gameUI_ = &parent.Add<FadeGroup>("HUD");
    gameUI_->rect = {0, 0, parent.rect.w, parent.rect.h};
    gameUI_->blocksInput = true;
    const Rect frame = gameUI_->ScreenRect();
    const engine::Vec2 toHud{-frame.x, -frame.y};
    const Rect parentFrame = parent.ScreenRect();
    const engine::Vec2 toParent{-parentFrame.x, -parentFrame.y};

    // Top row: level with its progress bar on the left, the mode in the middle, pause right.
    const Rect hud = l.hud.Offset(toHud);
    const float top = hud.y + hud.h;
    levelLabel_ = &AddLabel(*gameUI_, "levelNumberLabel", {hud.x + 50, top - 110, 300, 60}, 40,
                            kText, TextAlign::Left);
    levelBar_ = &gameUI_->Add<Slider>("levelProgressBar");
    levelBar_->rect = {hud.x + 50, top - 140, 260, 16};
    // Drawn like the timer bar, by pictures the theme dresses (it never shows a frozen look).
    levelBar_->backgroundColor = {0, 0, 0, 0};
    levelBar_->fillColor = {0, 0, 0, 0};
    Image& levelBackground = levelBar_->Add<Image>("levelBarBgVisual");
    levelBackground.rect = {0, 0, levelBar_->rect.w, levelBar_->rect.h};
    levelBackground.color = kPanel;
    levelBackground.cornerRadius = levelBar_->rect.h * 0.5f;
    levelBackground.style = "TimerBar";
    levelBarFill_ = &levelBar_->Add<Image>("levelBarFill");
    levelBarFill_->rect = levelBackground.rect;
    levelBarFill_->color = kAccent;
    levelBarFill_->cornerRadius = levelBackground.cornerRadius;
    levelBarFill_->style = "TimerFill";
    modeText_ = &AddLabel(*gameUI_, "modeText", {hud.x + 340, top - 115, 400, 70}, 44, kText);
    levelLabel_->style = modeText_->style = "Hud";

    // The pause button belongs to the HUD object; it moves with the layout.
    const Rect own = l.hud.Offset(toParent);
    const float ownTop = own.y + own.h;
    if (Node* pause = tree_.Find("MainUI.PauseBTN_OnClick"))
        pause->rect = {own.x + own.w - 170, ownTop - 160, 120, 120};
    if (Node* theme = tree_.Find("MainUI.OnDarkModeBTN"))
        theme->rect = {own.x + own.w - 310, ownTop - 160, 120, 120};

    // The score panel.
    Node& scores = gameUI_->Add<Node>("ScoresRegion");
    scores.rect = {hud.x + 40, hud.y + 10, hud.w - 80, hud.h - 190};
    Image& panel = scores.Add<Image>("ScoresPanel");
    panel.rect = {0, 0, scores.rect.w, scores.rect.h};
    panel.color = kPanel;
    panel.cornerRadius = 40;
    panel.style = "Panel";
    const float pw = scores.rect.w, ph = scores.rect.h;
    currentScore_ =
        &AddLabel(scores, "currentScoreLabel",
                  {kScoreClearOfTile, ph - 150, pw - 2 * kScoreClearOfTile, 120}, 84, kText);
    bestScore_ = &AddLabel(scores, "bestScoreLabel", {40, 30, pw * 0.5f - 40, 70}, 40, kSoftText,
                           TextAlign::Left);
    bestMax_ = &AddLabel(scores, "bestMaxLabel", {pw * 0.5f, 30, pw * 0.5f - 40, 70}, 40, kSoftText,
                         TextAlign::Right);
    bestTile_ = &scores.Add<Image>("currentBestValueTile");
    bestTile_->rect = {40, ph - 140, 100, 100};
    currentBestValue_ =
        &AddLabel(scores, "currentBestValueLabel", {20, ph - 190, 140, 50}, 30, kSoftText);
    gameMaxCountTitle_ = &AddLabel(scores, "gameMaxCountTitleLabel", {pw - 300, ph - 80, 260, 50},
                                   30, kSoftText, TextAlign::Right);
    gameMaxCount_ = &AddLabel(scores, "gameMaxCountLabel", {pw - 300, ph - 140, 260, 60}, 40,
                              kAccent, TextAlign::Right);

    // The slider only keeps the value; its background and fill are pictures, so the theme can
    // dress them, the background with its frozen look.
    timeSlider_ = &gameUI_->Add<Slider>("timeSlider");
    timeSlider_->rect = l.timeBar.Offset(toHud);
    timeSlider_->backgroundColor = {0, 0, 0, 0};
    timeSlider_->fillColor = {0, 0, 0, 0};
    Image& background = timeSlider_->Add<Image>("sliderBgVisual");
    background.rect = {0, 0, l.timeBar.w, l.timeBar.h};
    background.color = kPanel;
    background.cornerRadius = l.timeBar.h * 0.5f;
    background.style = "TimerBar";
    timeSliderFill_ = &timeSlider_->Add<Image>("timeSliderFill");
    timeSliderFill_->rect = background.rect;
    timeSliderFill_->color = kAccent;
    timeSliderFill_->cornerRadius = background.cornerRadius;
    timeSliderFill_->style = "TimerFill";

    for (Label* label :
         {currentScore_, bestScore_, bestMax_, currentBestValue_, gameMaxCountTitle_})
        label->style = label == currentScore_ ? "Title" : "Body";
    if (themes_) {
        themed_.Bind(*gameUI_, *themes_);
        if (MainUI::Instance) {
            MainUI::Instance->sliderBgVisual = themed_.SliderBackground("sliderBgVisual");
            if (MainUI::Instance->sliderBgVisual)
                MainUI::Instance->sliderBgVisual->SetFrozen(MainUI::Instance->timerFrozen);
        }
    }
    // Last, the fit's adapters tune what has been placed for this screen's shape.
    l.ApplyAdapters(root);
}

void HudTree::Sync(const MainUI* hud, const ScoresRegion* scores, const CountdownRegion* countdown,
                   const PopupPage* popups, int modeIndex) {
    if (!gameUI_) return;
    if (hud) {
        modeText_->text = hud->modeText;
        timeSlider_->SetValue(hud->timeSliderValue);
        // A sliver of time left still shows as a round end, not a speck.
        const float share = std::clamp(timeSlider_->Normalized(), 0.0f, 1.0f);
        const Rect bar = timeSlider_->rect;
        timeSliderFill_->fillAmount =
            share <= 0.0f || bar.w <= 0.0f ? 0.0f : std::max(share, std::min(1.0f, bar.h / bar.w));
        levelLabel_->text = hud->levelNumberLabel;
        levelBar_->SetValue(hud->levelProgressBar);
        levelBarFill_->fillAmount = std::clamp(levelBar_->Normalized(), 0.0f, 1.0f);
    }
    (void)modeIndex;
    // Until the ladder has named a level there is nothing to show there.
    levelLabel_->active = !levelLabel_->text.empty();
    levelBar_->active = levelLabel_->active;

    if (scores) {
        auto copy = [](Label* to, const ScoresRegion::Label& from) {
            to->text = from.text;
            to->active = from.shown;
            to->scale = from.scale;
        };
        copy(currentScore_, scores->currentScoreLabel);
        copy(bestScore_, scores->bestScoreLabel);
        copy(bestMax_, scores->bestMaxLabel);
        copy(currentBestValue_, scores->currentBestValueLabel);
        copy(gameMaxCount_, scores->gameMaxCountLabel);
        copy(gameMaxCountTitle_, scores->gameMaxCountTitleLabel);
        // The score sits between the small tile and, once this game has made a 16, its count.
        const float right = gameMaxCount_->active ? kScoreClearOfCount : kScoreClearOfTile;
        currentScore_->rect.w = currentScore_->Parent()->rect.w - kScoreClearOfTile - right;
        // The highest tile is shown as a small tile; its label carries the same number.
        const int best = std::atoi(scores->currentBestValueLabel.text.c_str());
        bestTile_->sprite = best > 0 ? "tile." + std::to_string(best) : "";
        bestTile_->active = best > 0;
        currentBestValue_->active = false;
    }

    (void)countdown;
    (void)popups;
}

}  // namespace tilerise
