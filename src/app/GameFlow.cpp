#include "app/GameFlow.h"

#include "state/SaveManager.h"

namespace tilerise {

GameFlow::GameFlow(Board& board, PopupPage& popups, MainUI& hud, CountdownRegion& countdown,
                   const UpgradeControl& upgrades, SplashScreenUI* startScreen)
    : board_(board), popups_(popups), hud_(hud), countdown_(countdown), startScreen_(startScreen) {
    board.timeFrozen = [&upgrades] { return upgrades.TimeFrozen(); };
    subscriptions_.push_back(board.OnBackKey.Subscribe([this] { OnBackKey(); }));
    subscriptions_.push_back(board.OnEscapeKey.Subscribe([this] { OnEscapeKey(); }));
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

void GameFlow::OnEscapeKey() {
    // A popup closes as it does for the back key.
    if (popups_.ShowingPopup()) {
        popups_.ClosePopup(true);
        return;
    }
    if (hud_.ShowingSplashScren()) {
        if (startScreen_) startScreen_->StepBack();
        return;
    }
    if (!board_.IsPaused()) {
        board_.EnsurePaused(true);
    } else if (countdown_.IsActive()) {
        // Escape during the 2-1-GO still pauses: the countdown stops and the popup comes back.
        countdown_.StopIfActive();
        popups_.ShowPausePopup(false);
    }
}

void GameFlow::OnApplicationQuit() {
    board_.OnApplicationQuit();
    // The writer works in the background; the game in progress is on the disk before the app
    // ends.
    SaveManager::Flush();
}

void GameFlow::OnApplicationPause(bool pause) {
    board_.OnApplicationPause(pause, hud_.ShowingSplashScren());
}

}  // namespace tilerise
