/*
 * Runs the two scripted lessons on the real board, each as a routine that drops tiles, moves a
 * finger and explains the boosters. In the first-run script the player acts, and the script waits
 * for board_.firsttutorialId to rise; in the replay the script moves the tiles itself and waits
 * for taps on the next button. Both begin in Begin, which snapshots the game and its records and
 * clears the board, and both end in HandBack, which starts a game from that snapshot. The anchors
 * must be computed before a lesson points the finger anywhere.
 */
#include "screens/Tutorial.h"

#include "board/InputBridge.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "presentation/HapticBridge.h"
#include "presentation/Local.h"
#include "state/SaveManager.h"

namespace tilerise {

const char* const Tutorial::BombExplanation = "长按方块2秒后炸掉整行\n最大数值方块保留";

namespace {
using engine::Vec2;
using engine::Vec2i;
constexpr Vec2 Down{0.0f, -1.0f};
constexpr Vec2 Left{-1.0f, 0.0f};
constexpr Vec2 Right{1.0f, 0.0f};
// The scripts lay their tiles out on this many columns and rows from the bottom left.
constexpr int ScriptColumns = 6;
constexpr int ScriptRows = 6;
// How long a tile is held for the bomb, as the explanation tells the player.
constexpr double LongTouchSeconds = 2.0;
// The finger leans toward the board from the corner it comes from.
constexpr float FromRight = 30.0f;
constexpr float FromLeft = -30.0f;
// An editor value: the hand shows and fades quickly enough to be seen on a short glide.
constexpr float FingerFadeSpeed = 4.0f;

// Wrapped as a plain function so that it can be handed to engine::Until as the condition.
bool PointerWentDown() {
    return InputBridge::GetPointerDown();
}
}  // namespace

const char* TutorialKindName(Tutorial::Kind kind) {
    switch (kind) {
        case Tutorial::Kind::First:
            return "first";
        case Tutorial::Kind::Replay:
            return "replay";
        case Tutorial::Kind::None:
            break;
    }
    return "none";
}

Tutorial::Tutorial(Board& board, UpgradeControl& upgrades, PopupPage& popups, GameUI& gameUI,
                   const Parts& parts, engine::RoutineScheduler& scheduler)
    : board_(board),
      upgrades_(upgrades),
      popups_(popups),
      gameUI_(gameUI),
      ui_(parts.ui),
      upgrade_(parts.upgrade),
      finger_(parts.finger),
      routines_(scheduler) {
    finger_.fingerFadeSpeed = FingerFadeSpeed;
    // Any new game is heard here, including the one HandBack starts itself; handingBack_ is what
    // tells the two apart.
    subscriptions_.push_back(Board::OnNewGame.Subscribe([this] { OnNewGame(); }));
    subscriptions_.push_back(ui_.OnCloseClicked.Subscribe([this] { CloseTutorial(); }));
    // The icon answers only in the first-run tutorial, where the player uses the boosters:
    // pressed as the wild card it is dragged, tapped as the stop-timer it stops the bar.
    subscriptions_.push_back(upgrade_.OnPressed.Subscribe([this] {
        if (kind == Kind::First && Running() && upgrade_.Shown() == UpgradeType::WildCard)
            DragWildCard();
    }));
    subscriptions_.push_back(upgrade_.OnClicked.Subscribe([this] {
        if (kind == Kind::First && Running() && upgrade_.Shown() == UpgradeType::PauseTime)
            board_.TimeStop();
    }));
}

Tutorial::~Tutorial() {
    // The handlers and routines capture this object, so both are cut off before its members go.
    subscriptions_.clear();
    routines_.StopAll();
}

// --- entries -----------------------------------------------------------------------------

bool Tutorial::CanRun() const {
    // The scripts address columns and rows 0 to 5 directly, so a smaller board has no place for
    // some of their tiles.
    if (board_.gridWidth >= ScriptColumns && board_.gridHeight >= ScriptRows) return true;
    engine::Log::Warning("The tutorial needs a board of at least 6 by 6 tiles");
    return false;
}

void Tutorial::ShowFirstTutorial(GameBoardLevel mode) {
    if (!CanRun()) {
        // Without room for the lessons the player goes straight into a new game of the chosen
        // mode.
        board_.CreateNewGame(mode, true, nullptr);
        return;
    }
    // The scores of the tutorial's merges are given back at its end, so beating the best
    // score with them is no occasion to celebrate.
    board_.isBestScore = true;
    // A script still under way is stopped first; two of them would drop tiles on the same board
    // and share one progress count.
    routines_.StopAll();
    routines_.Start(FirstTutorialSequence(mode), "Tutorial");
}

void Tutorial::ShowTutorial(bool initial) {
    if (!CanRun()) {
        // The current game has not been touched yet at this point, so it simply goes on.
        board_.CountdownAndUnPause(0.0f);
        return;
    }
    board_.isBestScore = true;
    routines_.StopAll();
    routines_.Start(TutorialSequence(initial), "Tutorial");
}

// Leaves the script at whatever step it has reached. The flag is set before HandBack because
// HandBack writes the save, and the snapshot's level brings back the mode that was being played.
void Tutorial::CloseTutorial() {
    if (!Running()) return;
    SaveManager::LoadedSave().InitialTutorialSeen = true;
    finger_.HideFinger();
    finger_.ShowWildCardVisual(false);
    upgrade_.SetShow(false);
    ui_.HideEverythingExpectNext();
    popups_.ClosePopup(false);
    ui_.FadeOut(false);
    HandBack(board_.TutorialState.level);
}

// --- the first-run tutorial --------------------------------------------------------------

engine::Routine Tutorial::FirstTutorialSequence(GameBoardLevel mode) {
    Step(0);
    board_.firstTutorialing = true;
    // This is the progress count of the whole script: above 0 and 1 for the two moves, above 2 for
    // the bomb, above 3 for the wild card and above 4 for the stop-timer.
    board_.firsttutorialId = 0;
    Begin(Kind::First);
    co_await engine::Wait(1.0);

    Step(1);
    // Begin paused the board, but here the player has to move the tiles, so input is opened before
    // they fall.
    board_.SetAcceptInput(true);
    co_await SetUpBoard(false);

    Step(5);
    ui_.SetTutorialLabelShow(true);
    co_await engine::Wait(0.4);

    Step(6);
    // Computed once the starting tiles have been dropped, because the finger's speed is read from
    // the tile at column 5, row 0.
    anchors_ = ComputeAnchors();
    FingerAt(anchors_.initPosRight, FromRight);
    Glide(anchors_.initPosRight, anchors_.startPos1);
    co_await engine::Wait(0.4);

    Step(7);
    Glide(anchors_.startPos1, anchors_.endPos1);
    finger_.HideFinger();
    // No time limit: the script rests here until the player has made the move the finger showed.
    co_await engine::Until([this] { return board_.firsttutorialId > 0; });

    Step(8);
    co_await engine::Wait(0.4);

    Step(9);
    // A first move that already merged twice showed the second lesson too.
    if (board_.firsttutorialId <= 1) {
        FingerAt(anchors_.initPosRight, FromRight);
        Glide(anchors_.initPosRight, anchors_.startPos2);
        co_await engine::Wait(0.4);

        Step(10);
        Glide(anchors_.startPos2, anchors_.endPos2);
        co_await engine::Wait(0.5);

        Step(11);
        finger_.HideFinger();
        co_await engine::Until([this] { return board_.firsttutorialId > 1; });
    }

    Step(12);
    co_await SecondDrop();

    Step(20);
    BombLesson();
    co_await engine::Wait(0.4);

    Step(21);
    Glide(anchors_.initPosRight, anchors_.endPos3);
    co_await engine::Wait(0.4);

    Step(22);
    // The player has been moving tiles freely, so this place may be empty; then nothing shakes and
    // the lesson goes on.
    if (Cell* cell = board_.CellInCoordinates({3, 1})) {
        cell->SetShaking(true);
        // Held weakly, since the tile may be destroyed before the shaking is switched off.
        shaking_ = cell->weak_from_this();
    }
    co_await engine::Wait(0.4);

    Step(23);
    finger_.HideFinger();
    co_await engine::Wait(0.4);

    Step(24);
    co_await engine::Until(PointerWentDown);
    Vec2i coord;
    for (;;) {
        Step(25);
        // A press counts only if it lands on a tile. One beside the tiles leads to another wait,
        // and the position is taken anew from the next press.
        coord = board_.WorldPosToCoordinates(InputBridge::PointerWorldPosition());
        if (board_.CellInCoordinates(coord)) {
            // The watcher runs beside this routine and raises the count from 2 to 3 after a full
            // hold, which ends the wait below.
            routines_.Start(LongTouchWatcher(), "LongTouch");
            co_await engine::Until([this] { return board_.firsttutorialId > 2; });
            break;
        }
        co_await engine::Until(PointerWentDown);
    }

    Step(27);
    // The row first pressed goes, whatever was held last.
    for (int x = 0; x < ScriptColumns; ++x) board_.DestroyCellAtVisual({x, coord.y}, 0.0f);
    // The lock comes back empty when the shaking tile no longer exists, as can happen when its own
    // row was the one removed.
    if (auto cell = shaking_.lock()) cell->SetShaking(false);
    ui_.HideExplanationLabel();
    ui_.HideHeaderLabel();
    upgrade_.SetShow(false);
    upgrade_.SetCountLabel("0");
    co_await engine::Wait(0.8);

    Step(28);
    WildCardLesson();
    co_await engine::Wait(0.4);

    Step(29);
    Glide(anchors_.initPosRight, anchors_.wildCardPos);
    co_await engine::Wait(0.4);

    Step(30);
    finger_.ShowWildCardVisual(true);
    HapticBridge::UpgradeAttempt();
    Glide(anchors_.wildCardPos, anchors_.endPos4);
    co_await engine::Wait(0.5);

    Step(31);
    finger_.ShowWildCardVisual(false);
    finger_.HideFinger();
    // WildCardDrag raises the count when the finger lifts, and leaves the drop position in
    // wildCardDrop_ for the loop below.
    co_await engine::Until([this] { return board_.firsttutorialId > 3; });
    for (;;) {
        Step(32);
        const Vec2i at = board_.WorldPosToCoordinates(wildCardDrop_);
        Cell* cell = board_.CellInCoordinates(at);
        if (!cell) {
            // Dropped where there is no tile: the player tries again.
            --board_.firsttutorialId;
            // The count was just put back from 4 to 3, so this waits for one more finished drag
            // instead of passing at once.
            co_await engine::Until([this] { return board_.firsttutorialId > 3; });
            continue;
        }
        // Read before the tile is destroyed, as the cell pointer must not be used after that. A
        // tile of 3 is then replaced by a 4 in the same place.
        const int value = cell->Value;
        board_.DestroyCellAt(at);
        board_.CreateTileAt(at, value + 1);
        break;
    }
    HapticBridge::UpgradeActivated();
    upgrade_.SetCountLabel("0");
    ui_.HideExplanationLabel();
    ui_.HideHeaderLabel();
    upgrade_.SetShow(false);
    co_await engine::Wait(0.8);

    Step(34);
    StopTimerLesson();
    co_await engine::Wait(0.4);

    Step(35);
    ui_.SetShowTimebar(true);
    co_await engine::Wait(2.0);

    Step(36);
    Glide(anchors_.initPosLeft, anchors_.endPos5);
    co_await engine::Wait(0.2);

    Step(37);
    finger_.HideFinger();
    // Assigned rather than raised, so the wait below starts from 4 whatever the count has reached
    // by now.
    board_.firsttutorialId = 4;
    co_await engine::Wait(0.2);

    Step(38);
    co_await engine::Until([this] { return board_.firsttutorialId > 4; });

    Step(39);
    ui_.FreezeTimebar();
    upgrade_.SetCountLabel("0");
    HapticBridge::UpgradeActivated();
    co_await engine::Wait(1.0);

    Step(40);
    upgrade_.SetShow(false);
    // Runs before the end popup, so the seen flag and the restored records are already saved while
    // the player is still reading it.
    FinishFirstTutorial(mode);
    ui_.HideEverythingExpectNext();
    popups_.ShowTutorialEndPopup();
    co_await engine::Wait(3.0);

    Step(41);
    ui_.SetNextBTNShow(true);
    co_await NextTapped();

    Step(42);
    popups_.ClosePopup(false);
    ui_.FadeOut(false);
    // Must stay the last step: the new game it starts reaches OnNewGame, which stops this routine.
    HandBack(mode);
}

// --- the replay --------------------------------------------------------------------------

engine::Routine Tutorial::TutorialSequence(bool initial) {
    Step(0);
    Begin(Kind::Replay);
    co_await engine::Wait(1.0);

    Step(1);
    co_await SetUpBoard(true);

    Step(5);
    HapticBridge::ButtonClick();
    ui_.SetTutorialLabelShow(true);
    co_await engine::Wait(0.4);

    Step(6);
    anchors_ = ComputeAnchors();
    FingerAt(anchors_.initPosRight, FromRight);
    ui_.SetNextBTNShow(true);
    // A replay can be left early through the close button; as the initial tutorial it offers no
    // such way out.
    ui_.closeButton->active = !initial;
    co_await NextTapped();

    Step(7);
    ui_.SetNextBTNShow(false);
    Glide(anchors_.initPosRight, anchors_.startPos1);
    co_await engine::Wait(0.4);

    Step(8);
    Glide(anchors_.startPos1, anchors_.endPos1);
    // The script makes the move itself: from column 5 by -2 to column 3, where the other tile of
    // value 1 lies. It follows the glide directly, so tile and finger travel together.
    board_.MoveCell(board_.CellInCoordinates({5, 0}), {-2, 0});
    finger_.HideFinger();
    co_await engine::Wait(0.4);

    Step(9);
    FingerAt(anchors_.initPosRight, FromRight);
    ui_.SetNextBTNShow(true);
    co_await NextTapped();

    Step(10);
    ui_.SetNextBTNShow(false);
    Glide(anchors_.initPosRight, anchors_.startPos2);
    co_await engine::Wait(0.4);

    Step(11);
    Glide(anchors_.startPos2, anchors_.endPos2);
    // From column 2, row 0, by (-2, 3) to column 0, row 3: the 1 is put on the 1 that was dropped
    // last on the left-hand stack.
    board_.MoveCell(board_.CellInCoordinates({2, 0}), {-2, 3});
    finger_.HideFinger();
    co_await engine::Wait(0.5);

    Step(12);
    co_await SecondDrop();

    Step(20);
    BombLesson();
    co_await engine::Wait(0.4);

    Step(21);
    ui_.SetNextBTNShow(true);
    co_await NextTapped();

    Step(22);
    ui_.SetNextBTNShow(false);
    Glide(anchors_.initPosRight, anchors_.endPos3);
    co_await engine::Wait(0.4);

    Step(23);
    HapticBridge::UpgradeAttempt();
    if (Cell* cell = board_.CellInCoordinates({3, 1})) cell->SetShaking(true);
    co_await engine::Wait(0.4);

    Step(24);
    finger_.HideFinger();
    co_await engine::Wait(0.4);

    Step(25);
    // These are the columns that reach row 1 by now. Column 2 gave its only tile away in the
    // second move, and column 4 has received a single tile.
    for (int x : {0, 1, 3, 5}) board_.DestroyCellAtVisual({x, 1}, 0.0f);
    HapticBridge::UpgradeActivated();
    ui_.HideExplanationLabel();
    ui_.HideHeaderLabel();
    upgrade_.SetShow(false);
    upgrade_.SetCountLabel("0");
    co_await engine::Wait(0.8);

    Step(26);
    WildCardLesson();
    co_await engine::Wait(0.4);

    Step(27);
    ui_.SetNextBTNShow(true);
    co_await NextTapped();

    Step(28);
    ui_.SetNextBTNShow(false);
    Glide(anchors_.initPosRight, anchors_.wildCardPos);
    co_await engine::Wait(0.4);

    Step(29);
    finger_.ShowWildCardVisual(true);
    HapticBridge::UpgradeAttempt();
    Glide(anchors_.wildCardPos, anchors_.endPos4);
    co_await engine::Wait(0.3);

    Step(30);
    finger_.ShowWildCardVisual(false);
    finger_.HideFinger();
    co_await engine::Wait(0.2);

    Step(31);
    // Column 4 holds just the 1 from SecondDrop, so the wild card's +1 makes it a 2. The old tile
    // goes first to free the place.
    board_.DestroyCellAt({4, 0});
    board_.CreateTileAt({4, 0}, 2);
    HapticBridge::UpgradeActivated();
    upgrade_.SetCountLabel("0");
    ui_.HideExplanationLabel();
    ui_.HideHeaderLabel();
    upgrade_.SetShow(false);
    co_await engine::Wait(0.8);

    Step(32);
    StopTimerLesson();
    co_await engine::Wait(0.4);

    Step(33);
    ui_.SetNextBTNShow(true);
    co_await NextTapped();

    Step(34);
    ui_.SetNextBTNShow(false);
    ui_.SetShowTimebar(true);
    co_await engine::Wait(2.0);

    Step(35);
    Glide(anchors_.initPosLeft, anchors_.endPos5);
    co_await engine::Wait(0.2);

    Step(36);
    finger_.HideFinger();
    co_await engine::Wait(0.2);

    Step(37);
    ui_.FreezeTimebar();
    upgrade_.SetCountLabel("0");
    HapticBridge::UpgradeActivated();
    co_await engine::Wait(1.0);

    Step(38);
    upgrade_.SetShow(false);
    // Only the initial run resets the score, the row time and the next button for a fresh start; a
    // later replay gives the interrupted game back with its own values.
    if (initial)
        FinishFirstTutorial(board_.TutorialState.level);
    else
        ui_.SetNextButtonContinue();
    ui_.HideEverythingExpectNext();
    popups_.ShowTutorialEndPopup();
    co_await engine::Wait(3.0);

    Step(39);
    ui_.SetNextBTNShow(true);
    co_await NextTapped();

    Step(40);
    popups_.ClosePopup(false);
    ui_.FadeOut(false);
    HandBack(board_.TutorialState.level);
}

// --- rows both tables share --------------------------------------------------------------

void Tutorial::Begin(Kind which) {
    kind = which;
    handingBack_ = false;
    ui_.closeButton->active = false;
    // The order matters from here on: pause, then snapshot, then note the records, and only then
    // clear the board. Clearing earlier would put an empty board into the snapshot.
    board_.EnsurePaused(false);
    board_.TutorialState = board_.CreateStateFromCurrent();
    board_.tutorialRunning = true;
    const GameBoardLevel mode = board_.BoardLevel;
    const BoardRecords& records = board_.Records();
    // Kept with their mode, so that RestoreRecords can undo what the lessons' merges add to them.
    records_ = {mode, records.BestScore(mode), records.BestTile(mode), records.MaxCount(mode)};
    board_.DestroyAllCells(false);
    ui_.SetInitialState();
    ui_.FadeIn(false);
    upgrade_.SetInitialState();
    gameUI_.SetEnabled(false);
    // The lessons' boosters are the tutorial's own: the player's stock is not touched, and a
    // long press during the bomb lesson must not set off a real bomb as well.
    upgrades_.SetUpgradesEnabled(false);
}

engine::Routine Tutorial::SetUpBoard(bool clickHaptics) {
    // Builds the starting board: from the bottom, column 0 gets 2, 3, 2, 1, and columns 2, 3 and 5
    // get a 1 each. The pauses let a tile leave the top row before the next one enters the same
    // column. Steps 2 to 4 are counted in here, so the callers go on with 5.
    Drop(0, 2);
    Drop(2, 1);
    Drop(3, 1);
    Drop(5, 1);
    co_await engine::Wait(0.3);

    Step(2);
    Drop(0, 3);
    co_await engine::Wait(0.3);

    Step(3);
    if (clickHaptics) HapticBridge::ButtonClick();
    Drop(0, 2);
    co_await engine::Wait(0.3);

    Step(4);
    if (clickHaptics) HapticBridge::ButtonClick();
    Drop(0, 1);
    co_await engine::Wait(0.3);
}

engine::Routine Tutorial::SecondDrop() {
    // Adds the tiles the booster lessons need, above all a second row for the bomb and a lone 1 in
    // column 4 for the wild card. It counts steps 13 to 19 itself; the callers set 12 before and
    // 20 after.
    Drop(1, 1);
    co_await engine::Wait(0.1);
    Step(13);
    Drop(4, 1);
    co_await engine::Wait(0.1);
    Step(14);
    Drop(5, 5);
    co_await engine::Wait(0.1);
    Step(15);
    Drop(1, 2);
    co_await engine::Wait(0.1);

    Step(16);
    HapticBridge::ButtonClick();
    Drop(3, 3);
    co_await engine::Wait(0.1);
    Step(17);
    HapticBridge::ButtonClick();
    Drop(5, 1);
    co_await engine::Wait(0.1);
    Step(18);
    HapticBridge::ButtonClick();
    Drop(0, 3);
    co_await engine::Wait(0.1);

    Step(19);
    HapticBridge::ButtonClick();
    co_await engine::Wait(1.0);
}

void Tutorial::BombLesson() {
    ui_.ShowExplanationLabel(Local::Localize(BombExplanation));
    upgrade_.SetUpgrade(UpgradeType::DeleteRow);
    // Two units below the bottom row, so the icon does not cover the tiles the lesson is about.
    upgrade_.ShowAt(board_.CoordinatesToPosition({1, 0}) + Down * 2.0f);
    upgrade_.SetCountLabel("1");
    ui_.ShowHeaderLabel(Local::Localize("BOMB"));
    FingerAt(anchors_.initPosRight, FromRight);
}

void Tutorial::WildCardLesson() {
    ui_.ShowExplanationLabel(Local::Localize("DRAG & DROP TO +1 ANY TILE BETWEEN 1 & 9"));
    upgrade_.SetUpgrade(UpgradeType::WildCard);
    // The icon sits exactly where the finger's drag starts, so the glide to the target tile begins
    // on it.
    upgrade_.ShowAt(anchors_.wildCardPos);
    upgrade_.SetCountLabel("1");
    ui_.ShowHeaderLabel(Local::Localize("WILD CARD"));
    FingerAt(anchors_.initPosRight, FromRight);
}

void Tutorial::StopTimerLesson() {
    ui_.ShowExplanationLabel(Local::Localize("TAP TO STOP THE TIME BAR"));
    upgrade_.SetUpgrade(UpgradeType::PauseTime);
    upgrade_.ShowAt(anchors_.endPos5);
    upgrade_.SetCountLabel("1");
    ui_.ShowHeaderLabel(Local::Localize("STOP TIMER"));
    FingerAt(anchors_.initPosLeft, FromLeft);
}

void Tutorial::FinishFirstTutorial(GameBoardLevel handBackMode) {
    ui_.SetNextButtonDone();
    SaveManager::LoadedSave().InitialTutorialSeen = true;
    // Changes the snapshot, not the live board: HandBack builds the game from it, so that game
    // starts with no points.
    board_.TutorialState.Score = 0;
    // The tutorial's merges raised the mode's records; they go back to what they were.
    RestoreRecords();
    SaveManager::SaveCurrentLoadedSave();
    // A whole row time of the mode the game goes on in, so its time bar starts full.
    board_.TutorialState.TimeLeft =
        GameBoardLevelData::GetNewRowTimeDelta(handBackMode) * board_.newRowDelta;
}

engine::UntilAwaiter Tutorial::NextTapped() {
    // The condition is asked again until it holds, so the script stands still for as long as the
    // player reads.
    return engine::Until([this] { return ui_.IsNextButtonPressed(); });
}

Tutorial::Anchors Tutorial::ComputeAnchors() const {
    auto at = [this](int x, int y) { return board_.CoordinatesToPosition({x, y}); };
    Anchors a;
    // The resting places lie below the board's bottom corners, shifted slightly inward; the finger
    // starts each gesture from one of them.
    a.initPosRight = at(5, 0) + Down * 1.2f + Left * 0.2f;
    a.initPosLeft = at(0, 0) + Down * 1.2f + Right * 0.2f;
    a.startPos1 = at(5, 0) + Down * 0.5f;
    a.endPos1 = at(3, 0) + Down * 0.5f;
    a.startPos2 = at(2, 0) + Right * 0.5f;
    a.endPos2 = at(0, 3) + Right * 0.5f;
    a.endPos3 = at(3, 1);
    a.wildCardPos = at(2, 0) + Down * 2.0f + Right * 0.5f;
    a.endPos4 = at(4, 0);
    a.endPos5 = at(4, 0) + Down * 2.0f;
    const Cell* tile = board_.CellInCoordinates({5, 0});
    // The tile may be missing if the player has already moved it; the board's general speed stands
    // in then.
    a.cellMoveSpeed = tile ? tile->MoveSpeed() : board_.cellMoveSpeed;
    return a;
}

void Tutorial::Drop(int x, int value) {
    // Tiles enter in the top row, row 5 on a board six high, and the scripts count on them falling
    // from there.
    const Vec2i at{x, board_.gridHeight - 1};
    // In the first-run tutorial the player may be holding a tile up there.
    if (board_.CellInCoordinates(at)) {
        engine::Log::Warning("The tutorial's tile has no room at the top of its column");
        // The tile is left out rather than placed over another; the script carries on without it.
        return;
    }
    board_.CreateTileAt(at, value);
}

void Tutorial::FingerAt(Vec2 at, float rotation) {
    finger_.ShowFinger(at);
    finger_.SetRotation(rotation);
}

void Tutorial::Glide(Vec2 from, Vec2 to) {
    // Uses the tiles' own speed so that the finger keeps pace with a tile moved at the same time.
    // The call does not wait, so callers add their own pause.
    finger_.PlayFingerAnimation(from, to, anchors_.cellMoveSpeed);
}

// --- the player's moves ------------------------------------------------------------------

engine::Routine Tutorial::LongTouchWatcher() {
    const engine::Clock& clock = routines_.GetClock();
    double held = 0.0;
    for (;;) {
        // Waits a frame before the first measurement, so time before the press is not counted.
        co_await engine::NextFrame();
        if (!InputBridge::GetPointer()) {
            // Let go too early: the count starts again at the next press, anywhere.
            co_await engine::Until(PointerWentDown);
            // Holds do not add up: after 1.5 seconds and a release, the next press again needs the
            // full 2 seconds.
            held = 0.0;
            continue;
        }
        held += clock.DeltaTime();
        // The small tolerance keeps rounding in the summed frame times from costing the player an
        // extra frame.
        if (held + 1e-6 >= LongTouchSeconds) break;
    }
    ++board_.firsttutorialId;
}

void Tutorial::DragWildCard() {
    // At most one drag runs at a time; a second one would raise the progress count twice for a
    // single release.
    routines_.Stop("DragWildCard");
    routines_.Start(WildCardDrag(), "DragWildCard");
}

engine::Routine Tutorial::WildCardDrag() {
    finger_.ShowWildCardVisual(true);
    wildCardDrop_ = InputBridge::PointerWorldPosition();
    finger_.MoveWildCardVisual(wildCardDrop_);
    for (;;) {
        co_await engine::NextFrame();
        // The frame of the release still knows where the pointer was.
        if (InputBridge::GetPointer() || InputBridge::GetPointerUp()) {
            wildCardDrop_ = InputBridge::PointerWorldPosition();
            finger_.MoveWildCardVisual(wildCardDrop_);
        }
        if (!InputBridge::GetPointer()) break;
    }
    finger_.ShowWildCardVisual(false);
    // Counts each release, even one beside the tiles; FirstTutorialSequence checks the place and
    // takes the count back if there is no tile.
    ++board_.firsttutorialId;
}

// --- handing the game back ---------------------------------------------------------------

void Tutorial::RestoreRecords() {
    // May be called again at no cost: once the values match the noted ones, nothing is written.
    // That is why both FinishFirstTutorial and HandBack can use it.
    BoardRecords& records = board_.Records();
    const GameBoardLevel mode = records_.mode;
    // Written only where the tutorial changed them: a best tile's change has side effects.
    if (records.BestScore(mode) != records_.bestScore)
        records.SetBestScore(mode, records_.bestScore);
    if (records.BestTile(mode) != records_.bestTile) records.SetBestTile(mode, records_.bestTile);
    if (records.MaxCount(mode) != records_.maxCount) records.SetMaxCount(mode, records_.maxCount);
}

void Tutorial::HandBack(GameBoardLevel mode) {
    // Set before the new game is created, because OnNewGame runs during that call and would
    // otherwise take it for an interruption.
    handingBack_ = true;
    board_.tutorialRunning = false;
    RestoreRecords();
    // A copy of its own, so the data passed by pointer below does not change if the board alters
    // its TutorialState meanwhile.
    const GameState snapshot = board_.TutorialState;
    // Stops this tutorial's routines (the board's new game is heard in OnNewGame).
    board_.CreateNewGame(mode, false, &snapshot);
    GameSave& save = SaveManager::LoadedSave();
    save.firstTutorial = true;
    // Written every time: the file held the tutorial's board since its first merge.
    SaveManager::SaveCurrentLoadedSave();
    board_.CountdownAndUnPause(0.0f);
    gameUI_.SetEnabled(true);
}

void Tutorial::OnNewGame() {
    // Worked out first, since the lines below clear the very state it depends on.
    const bool interrupted = Running() && !handingBack_;
    routines_.StopAll();
    kind = Kind::None;
    handingBack_ = false;
    board_.tutorialRunning = false;
    // In an ordinary hand-back, the callers and HandBack deal with the interface and the records
    // themselves, so only the state above needs resetting.
    if (!interrupted) return;
    // A new game from elsewhere took the board: nothing of the tutorial may stay over it.
    finger_.HideFinger();
    finger_.ShowWildCardVisual(false);
    upgrade_.SetShow(false);
    ui_.HideEverythingExpectNext();
    ui_.SetNextBTNShow(false);
    ui_.FadeOut(false);
    // The new game has replaced the tutorial's board, but the records raised by its merges would
    // remain without this.
    RestoreRecords();
    gameUI_.SetEnabled(true);
}

}  // namespace tilerise
