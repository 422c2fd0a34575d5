#pragma once

#include <vector>

#include "board/Board.h"
#include "boosters/UpgradeControl.h"
#include "engine/Event.h"
#include "screens/CountdownRegion.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "screens/SplashScreenUI.h"

namespace tilerise {

// Where a game goes from the board's outcomes: the back key closes a popup or leaves the
// game, the desktop's Escape closes a popup, pauses a game or steps back on the start screen,
// a pause asks for the pause popup, a resume runs the 2-1-GO countdown first, a full top row
// offers the continue popup or ends the game with its reward points, and the app going to the
// background or ending writes the game.
class GameFlow {
  public:
    // Without a start screen Escape has nothing to step back from there.
    GameFlow(Board& board, PopupPage& popups, MainUI& hud, CountdownRegion& countdown,
             const UpgradeControl& upgrades, SplashScreenUI* startScreen = nullptr);
    ~GameFlow();
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    // The back key asked to leave the game; the host ends the run.
    bool QuitRequested() const { return quitRequested_; }
    // The app's pause notice (pause = true when it goes to the background).
    void OnApplicationPause(bool pause);
    // The app is about to end (the window's close button, a quit by the back key).
    void OnApplicationQuit();

  private:
    void OnBackKey();
    void OnEscapeKey();

    Board& board_;
    PopupPage& popups_;
    MainUI& hud_;
    CountdownRegion& countdown_;
    SplashScreenUI* startScreen_ = nullptr;
    bool quitRequested_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace tilerise
