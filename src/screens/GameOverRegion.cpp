/*
 * Builds the end-of-game card, fills it from the current board and the loaded save, and passes its
 * buttons on to the popup page. GameOverShowSetup has to run each time before the card is shown,
 * since the constructor leaves the score and mode labels without text. Retry goes through
 * RetryGate, and home may ask for an ad first.
 */
#include "screens/GameOverRegion.h"

#include "board/Board.h"
#include "bridges/AdsModify.h"
#include "presentation/Local.h"
#include "screens/PopupPage.h"
#include "screens/RetryGate.h"
#include "state/SaveManager.h"

namespace tilerise {

GameOverRegion::GameOverRegion(engine::ui::Node& page) : PopupPageRegion(page, "GameOverRegion") {
    auto& card = Card();
    auto& title =
        parts.Caption(card, "GameOverRegion.Title", {0, 900, 900, 110}, "GAME OVER", 84.0f);
    title.bold = true;
    modeText = &parts.Text(card, "GameOverRegion.modeText", {50, 720, 800, 160}, 40.0f);
    modeText->wrap = true;
    modeText->align = engine::ui::TextAlign::Left;
    bestScore = &parts.Text(card, "GameOverRegion.bestScore", {50, 620, 800, 80}, 52.0f);
    currentScore = &parts.Text(card, "GameOverRegion.currentScore", {50, 530, 800, 80}, 52.0f);
    rewardScore = &parts.Text(card, "GameOverRegion.rewardScore", {50, 440, 800, 80}, 52.0f);
    parts.Button(card, "GameOverRegion.RetryBTN_OnClick", {150, 250, 600, 150}, "RETRY",
                 [this] { RetryBTN_OnClick(); });
    // Home and settings share the width of the retry button above: 150 to 435 and 465 to 750, with
    // a gap of 30.
    parts.Button(
        card, "GameOverRegion.Cancel_OnClick", {150, 70, 285, 140}, "HOME",
        [this] { Cancel_OnClick(); }, ScreenStyle::SecondaryButton, 48.0f);
    parts.Button(
        card, "GameOverRegion.SettingsBTN_OnClick", {465, 70, 285, 140}, "SETTINGS",
        [this] { SettingsBTN_OnClick(); }, ScreenStyle::SecondaryButton, 48.0f);
}

void GameOverRegion::GameOverShowSetup() {
    SaveManager::SaveCurrentLoadedSave();
    const GameSave& save = SaveManager::LoadedSave();
    // With no board the card falls back to Easy and a score of 0 instead of failing.
    const GameBoardLevel mode =
        Board::Instance ? Board::Instance->BoardLevel : GameBoardLevel::Easy;
    const int score = Board::Instance ? Board::Instance->CurrentScore : 0;
    ShowModeText(mode);
    bestScore->text = Local::Localize("历史最高：") + std::to_string(save.GetBestScore(mode));
    currentScore->text = Local::Localize("本局得分：") + std::to_string(score);
    // Worked out again from mode and score for display; nothing is added to the save here.
    rewardScore->text =
        Local::Localize("获得积分：") + std::to_string(GameSave::GetRewardScore(mode, score));
    if (Board::Instance) Board::Instance->ReviveCount = 1;
}

void GameOverRegion::ShowModeText(GameBoardLevel mode) {
    const char* text = nullptr;
    switch (mode) {
        case GameBoardLevel::Easy:
            text = "    简单模式：计时速度慢、有道具\n空移不掉落、无连锁、有复活";
            break;
        case GameBoardLevel::Normal:
            text = "    正常模式：计时速度中等、有道具\n空移不掉落、有连锁，有复活";
            break;
        case GameBoardLevel::Hard:
            text = "    困难模式：计时速度快、有道具\n空移有掉落、有连锁，有复活";
            break;
        case GameBoardLevel::Challenge:
        // Both challenge modes share one description.
        case GameBoardLevel::PureChallenge:
            text = "    挑战模式：计时速度快，无道具\n空移有掉落、有连锁，无复活";
            break;
        // An unlisted mode keeps whatever text the label had.
        default:
            return;
    }
    modeText->text = Local::Localize(text);
}

void GameOverRegion::RetryBTN_OnClick() {
    // The lambda captures nothing and looks the page up when it runs, so it does not depend on
    // this region or on a page that has gone.
    RetryGate::Press([] {
        if (PopupPage::Instance) PopupPage::Instance->GameOverRegion_Retry();
    });
}

void GameOverRegion::Cancel_OnClick() {
    // An ad is asked for only from a play count of 2 up, and the count then restarts at 0. At 0 or
    // 1 it is left as it is and keeps adding up.
    if (Board::Instance && Board::Instance->playTimes() > 1) {
        Board::Instance->setPlayTimes(0);
        AdsModify::ShowFullVideoOrInterstitial();
    }
    // Runs with or without an ad, and does not wait here for one to finish.
    if (PopupPage::Instance) PopupPage::Instance->ContinueRegion_DidNotWatch();
}

void GameOverRegion::SettingsBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->GameOverRegion_Setings();
}

}  // namespace tilerise
