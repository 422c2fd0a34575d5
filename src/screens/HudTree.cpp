#include "screens/HudTree.h"

#include <string>

#include "board/GameBoardLevel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "progress/ScoresRegion.h"
#include "screens/CountdownRegion.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"

namespace tilerise {

using namespace engine::ui;

namespace {

const engine::Color kText = engine::Color::FromRgb8(244, 233, 216);
const engine::Color kSoftText = engine::Color::FromRgb8(176, 180, 214);
const engine::Color kPanel = engine::Color::FromRgb8(58, 61, 92);
const engine::Color kAccent = engine::Color::FromRgb8(245, 185, 113);
const engine::Color kFrozen = engine::Color::FromRgb8(143, 211, 255);

Label& AddLabel(Node& parent, const char* name, Rect rect, float size, engine::Color color,
                TextAlign align = TextAlign::Center) {
    Label& label = parent.Add<Label>(name, "", size);
    label.rect = rect;
    label.color = color;
    label.align = align;
    return label;
}

}  // namespace

HudTree::HudTree(UiTree& tree) : tree_(tree) {}

void HudTree::Build(const PortraitLayout& l) {
    Node& root = tree_.Root();
    tree_.PointerCancel();
    for (const char* name : {"GameUI", "CountdownRegion", "PopupStandIn"}) {
        if (Node* old = root.Find(name)) root.Remove(old);
    }
    tree_.SetSize(l.width, l.height);

    gameUI_ = &root.Add<FadeGroup>("GameUI");
    gameUI_->rect = {0, 0, l.width, l.height};
    gameUI_->blocksInput = true;

    // Top row: level with its progress bar on the left, the mode in the middle, pause right.
    const Rect hud = l.hud;
    const float top = hud.y + hud.h;
    levelLabel_ = &AddLabel(*gameUI_, "levelNumberLabel", {hud.x + 50, top - 110, 300, 60}, 40,
                            kText, TextAlign::Left);
    levelBar_ = &gameUI_->Add<Slider>("levelProgressBar");
    levelBar_->rect = {hud.x + 50, top - 140, 260, 16};
    levelBar_->fillColor = kAccent;
    levelBar_->backgroundColor = engine::Color::FromRgb8(255, 255, 255, 40);
    modeText_ = &AddLabel(*gameUI_, "modeText", {hud.x + 340, top - 115, 400, 70}, 44, kText);

    Button& pause = gameUI_->Add<Button>("PauseButton");
    pause.rect = {hud.x + hud.w - 170, top - 160, 120, 120};
    Image& pauseBg = pause.Add<Image>("PauseButtonBackground");
    pauseBg.rect = {0, 0, 120, 120};
    pauseBg.color = kPanel;
    pauseBg.cornerRadius = 34;
    Image& pauseIcon = pause.Add<Image>("PauseIcon", "icon.pause");
    pauseIcon.rect = {38, 34, 44, 52};
    pauseIcon.color = kText;
    pauseClick_ = pause.OnClick.Subscribe([this] {
        if (onPause) onPause();
    });

    // The score panel.
    Node& scores = gameUI_->Add<Node>("ScoresRegion");
    scores.rect = {hud.x + 40, hud.y + 10, hud.w - 80, hud.h - 190};
    Image& panel = scores.Add<Image>("ScoresPanel");
    panel.rect = {0, 0, scores.rect.w, scores.rect.h};
    panel.color = kPanel;
    panel.cornerRadius = 40;
    const float pw = scores.rect.w, ph = scores.rect.h;
    currentScore_ = &AddLabel(scores, "currentScoreLabel", {0, ph - 150, pw, 120}, 84, kText);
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

    timeSlider_ = &gameUI_->Add<Slider>("timeSlider");
    timeSlider_->rect = l.timeBar;
    timeSlider_->backgroundColor = kPanel;
    timeSlider_->fillColor = kAccent;

    // The 2-1-GO countdown over the board; it blocks presses while it runs.
    countdown_ = &root.Add<FadeGroup>("CountdownRegion");
    countdown_->rect = l.board;
    Image& dim = countdown_->Add<Image>("CountdownBackground");
    dim.rect = {0, 0, l.board.w, l.board.h};
    dim.color = engine::Color::FromRgb8(20, 21, 34, 120);
    dim.cornerRadius = 36;
    dim.raycastTarget = true;
    countdownLabel_ =
        &AddLabel(*countdown_, "countdownLabel", {0, 0, l.board.w, l.board.h}, 300, kText);
    countdown_->SetShown(false);

    // Pause and game over until their own screens exist: a title, a line and one button.
    popup_ = &root.Add<FadeGroup>("PopupStandIn");
    popup_->rect = {0, 0, l.width, l.height};
    Image& shade = popup_->Add<Image>("PopupShade");
    shade.rect = popup_->rect;
    shade.color = engine::Color::FromRgb8(15, 16, 26, 190);
    shade.raycastTarget = true;
    Node& card = popup_->Add<Image>("PopupCard");
    card.rect = {l.column.x + 120, l.height * 0.5f - 300, 840, 600};
    static_cast<Image&>(card).color = kPanel;
    static_cast<Image&>(card).cornerRadius = 50;
    popupTitle_ = &AddLabel(card, "PopupTitle", {0, 420, 840, 120}, 90, kText);
    popupText_ = &AddLabel(card, "PopupText", {0, 300, 840, 90}, 48, kSoftText);
    Button& button = card.Add<Button>("PopupButton");
    button.rect = {170, 70, 500, 150};
    Image& buttonBg = button.Add<Image>("PopupButtonBackground");
    buttonBg.rect = {0, 0, 500, 150};
    buttonBg.color = kAccent;
    buttonBg.cornerRadius = 60;
    popupButtonText_ = &AddLabel(button, "PopupButtonText", {0, 0, 500, 150}, 56,
                                 engine::Color::FromRgb8(43, 45, 66));
    popupClick_ = button.OnClick.Subscribe([this] {
        if (onPopupButton) onPopupButton();
    });
    popup_->SetShown(false);
}

void HudTree::Sync(const MainUI* hud, const ScoresRegion* scores, const CountdownRegion* countdown,
                   const PopupPage* popups, int modeIndex) {
    if (!gameUI_) return;
    if (hud) {
        modeText_->text = hud->modeText;
        timeSlider_->SetValue(hud->timeSliderValue);
    }
    (void)modeIndex;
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
        // The highest tile is shown as a small tile; its label carries the same number.
        const int best = std::atoi(scores->currentBestValueLabel.text.c_str());
        bestTile_->sprite = best > 0 ? "tile." + std::to_string(best) : "";
        bestTile_->active = best > 0;
        currentBestValue_->active = false;
    }

    const bool counting = countdown && countdown->shown;
    countdown_->SetShown(counting);
    countdownLabel_->text = counting ? countdown->label : "";

    PopupRegion region = popups && popups->ShowingPopup() ? popups->shownRegion : PopupRegion::None;
    const bool standIn = region == PopupRegion::Pause || region == PopupRegion::GameOver ||
                         region == PopupRegion::Continue;
    popup_->SetShown(standIn && !counting);
    if (standIn) {
        const bool over = region != PopupRegion::Pause;
        popupTitle_->text = over ? "GAME OVER" : "PAUSED";
        popupText_->text = scores ? scores->currentScoreLabel.text : "";
        popupButtonText_->text = over ? "PLAY AGAIN" : "RESUME";
    }
}

}  // namespace tilerise
