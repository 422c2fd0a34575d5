#pragma once

#include <vector>

#include "board/Board.h"
#include "boosters/UpgradeControl.h"
#include "engine/Event.h"
#include "screens/CountdownRegion.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"

namespace tilerise {

// Where a game goes from the board's outcomes: the back key closes a popup or leaves the
// game, a pause asks for the pause popup, a resume runs the 2-1-GO countdown first, a full
// top row offers the continue popup or ends the game with its reward points, and the app going
// to the background writes the game and pauses it.
class GameFlow {
  public:
    GameFlow(Board& board, PopupPage& popups, MainUI& hud, CountdownRegion& countdown,
             const UpgradeControl& upgrades);
    ~GameFlow();
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    // The back key asked to leave the game; the host ends the run.
    bool QuitRequested() const { return quitRequested_; }
    // The app's pause notice (pause = true when it goes to the background).
    void OnApplicationPause(bool pause);

  private:
    void OnBackKey();

    Board& board_;
    PopupPage& popups_;
    MainUI& hud_;
    CountdownRegion& countdown_;
    bool quitRequested_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace tilerise
