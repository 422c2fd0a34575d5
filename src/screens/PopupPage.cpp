#include "screens/PopupPage.h"

#include <algorithm>

#include "board/Board.h"
#include "engine/Log.h"
#include "screens/MainUI.h"

namespace tilerise {

PopupPage* PopupPage::Instance = nullptr;

const char* PopupRegionName(PopupRegion region) {
    switch (region) {
        case PopupRegion::None:
            return "None";
        case PopupRegion::Pause:
            return "Pause";
        case PopupRegion::Continue:
            return "Continue";
        case PopupRegion::GameOver:
            return "GameOver";
        case PopupRegion::News:
            return "News";
        case PopupRegion::Reward:
            return "Reward";
    }
    return "None";
}

PopupPage::PopupPage(const engine::Clock& clock) : clock_(clock) {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

PopupPage::~PopupPage() {
    if (Instance == this) Instance = nullptr;
}

void PopupPage::Show(PopupRegion region) {
    shownRegion = region;
    requests.push_back(region);
    targetAlpha = 1.0f;
}

void PopupPage::ShowPausePopup(bool) {
    if (MainUI::Instance) MainUI::Instance->isPlaying = true;
    Show(PopupRegion::Pause);
}

void PopupPage::ShowContinuePopup() {
    Show(PopupRegion::Continue);
}

void PopupPage::ShowGameOverRegion() {
    Show(PopupRegion::GameOver);
}

void PopupPage::ShowNewsPopup(std::optional<LevelsControl::LevelReward>) {
    if (Board::Instance && Board::Instance->IsPaused()) return;
    Show(PopupRegion::News);
}

void PopupPage::ShowRewardPopup(int level) {
    if (Board::Instance && Board::Instance->IsPaused()) return;
    if (Board::Instance) Board::Instance->EnsurePaused(false);
    rewardPopupLevel = level;
    Show(PopupRegion::Reward);
}

void PopupPage::ClosePopup(bool unpauseGame) {
    targetAlpha = 0.0f;
    shownRegion = PopupRegion::None;
    if (unpauseGame && Board::Instance) Board::Instance->CountdownAndUnPause(0.5f);
}

void PopupPage::PreventPopupShowingFor(float seconds) {
    popupDelayedUntil = std::max(popupDelayedUntil, clock_.Time() + seconds);
}

}  // namespace tilerise
