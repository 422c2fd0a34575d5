#include "app/GameFlow.h"

#include "state/SaveManager.h"

namespace tilerise {

GameFlow::GameFlow(Board& board, PopupPage& popups, MainUI& hud, CountdownRegion& countdown,
                   const UpgradeControl& upgrades)
    : board_(board), popups_(popups), hud_(hud), countdown_(countdown) {
    board.timeFrozen = [&upgrades] { return upgrades.TimeFrozen(); };
    subscriptions_.push_back(board.OnBackKey.Subscribe([this] { OnBackKey(); }));
    subscriptions_.push_back(board.OnPaused.Subscribe([this](bool showPausePopup) {
        if (showPausePopup) popups_.ShowPausePopup(false);
    }));
    subscriptions_.push_back(board.OnCountdownRequested.Subscribe([this](float delay) {
        countdown_.StartCountdown([this] { board_.UnPauseGame(); }, delay);
    }));
    subscriptions_.push_back(board.OnGameOverCheck.Subscribe([this](bool revive) {
        if (revive)
            popups_.ShowContinuePopup();
        else
            popups_.ShowGameOverRegion();
    }));
    // Every way to the game-over popup pays the game's reward points first.
    subscriptions_.push_back(popups.OnGameOverShowing.Subscribe([this] {
        SaveManager::LoadedSave().SaveRewardScore(board_.BoardLevel, board_.CurrentScore);
    }));
}

GameFlow::~GameFlow() {
    subscriptions_.clear();
    board_.timeFrozen = nullptr;
}

void GameFlow::OnBackKey() {
    if (popups_.ShowingPopup())
        popups_.ClosePopup(true);
    else if (!hud_.ShowingSplashScren())
        quitRequested_ = true;
}

void GameFlow::OnApplicationPause(bool pause) {
    board_.OnApplicationPause(pause, hud_.ShowingSplashScren());
}

}  // namespace tilerise
