#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "boosters/UpgradeControl.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "screens/FingerVisual.h"
#include "screens/GameUI.h"
#include "screens/PopupPage.h"
#include "screens/TutorialUI.h"
#include "screens/TutorialUpgrade.h"

namespace tilerise {

// The two tutorials, played on the real board. The first-run tutorial shows each move with
// the finger and waits for the player to make it (the board's tutorial step counter tells
// when); the replay from the pause popup makes every move itself and goes on at NEXT. Both
// keep the game in progress aside, build the same small board, teach merging, the bomb, the
// wild card and the stop-timer, and hand the game back after the countdown. Any new game on
// the board stops a running tutorial.
class Tutorial {
  public:
    enum class Kind { None, First, Replay };

    // The overlay pieces the scripts move.
    struct Parts {
        TutorialUI& ui;
        TutorialUpgrade& upgrade;
        FingerVisual& finger;
    };

    Tutorial(Board& board, UpgradeControl& upgrades, PopupPage& popups, GameUI& gameUI,
             const Parts& parts, engine::RoutineScheduler& scheduler);
    ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // The first-run tutorial; the board is handed back in `mode`, the mode the player chose.
    void ShowFirstTutorial(GameBoardLevel mode);
    // The replay; `initial` makes it count as the first one (no caller does).
    void ShowTutorial(bool initial);
    // The player pressed the wild card: it follows the pointer until it is let go, and the
    // board's step counter moves on.
    void DragWildCard();
    // The close button: back to the game at once.
    void CloseTutorial();

    bool Running() const { return routines_.IsRunning("Tutorial"); }
    Kind kind = Kind::None;
    // The row of the tutorial's step table the script is at.
    int step = 0;

    // The bomb's explanation and the booster hint, in their source form.
    static const char* const BombExplanation;

    // Where the finger goes, in world units; worked out once the board is built.
    struct Anchors {
        engine::Vec2 initPosRight, initPosLeft, startPos1, endPos1, startPos2, endPos2, endPos3,
            wildCardPos, endPos4, endPos5;
        float cellMoveSpeed = 1.0f;
    };
    Anchors ComputeAnchors() const;

  private:
    struct Records {
        GameBoardLevel mode = GameBoardLevel::Easy;
        int bestScore = 0;
        int bestTile = 0;
        int maxCount = 0;
    };

    engine::Routine FirstTutorialSequence(GameBoardLevel mode);
    engine::Routine TutorialSequence(bool initial);
    // Shared rows of both tables.
    engine::Routine SetUpBoard(bool clickHaptics);
    engine::Routine SecondDrop();
    void BombLesson();
    void WildCardLesson();
    void StopTimerLesson();
    // The first tutorial's last rows: seen, and the game it hands back starts afresh.
    void FinishFirstTutorial(GameBoardLevel handBackMode);
    engine::Routine LongTouchWatcher();
    engine::Routine WildCardDrag();
    engine::UntilAwaiter NextTapped();

    bool CanRun() const;
    void Begin(Kind which);
    void Drop(int x, int value);
    void Glide(engine::Vec2 from, engine::Vec2 to);
    void FingerAt(engine::Vec2 at, float rotation);
    void RestoreRecords();
    void HandBack(GameBoardLevel mode);
    void OnNewGame();
    void Step(int row) { step = row; }

    Board& board_;
    UpgradeControl& upgrades_;
    PopupPage& popups_;
    GameUI& gameUI_;
    TutorialUI& ui_;
    TutorialUpgrade& upgrade_;
    FingerVisual& finger_;
    engine::RoutineRunner routines_;
    std::vector<engine::Subscription> subscriptions_;
    Anchors anchors_;
    Records records_;
    // Where the player let go of the wild card.
    engine::Vec2 wildCardDrop_;
    std::weak_ptr<Cell> shaking_;
    bool handingBack_ = false;
};

const char* TutorialKindName(Tutorial::Kind kind);

}  // namespace tilerise
