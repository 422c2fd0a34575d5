#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardRecords.h"
#include "board/BoardSettings.h"
#include "board/Cell.h"
#include "board/GameBoardLevel.h"
#include "board/GameBoardLevelData.h"
#include "board/GameState.h"
#include "board/GamesService.h"
#include "board/MemoryRecords.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Observable.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace tilerise {

// What the board is given by the game that owns it.
struct BoardServices {
    const engine::Clock& clock;
    engine::RoutineScheduler& scheduler;
    const engine::Input& input;
    const engine::Camera& camera;
    // Draws tile values, joints and penalty places; nothing for looks may use it.
    engine::Random& random;
    // The records and the stored game; without them the board keeps its own in memory.
    BoardRecords* records = nullptr;
    // Where "PlayTimes" lives; without one it reads 0 and writes nothing.
    engine::PreferenceStore* preferences = nullptr;
};

// A merge that a move made (a wild card merges nothing).
struct MergeOutcome {
    engine::Vec2i at;  // where the two tiles met
    int value = 0;     // the new value
};

// Something that happened on the board, for the scenario runner's trace.
struct BoardTraceEvent {
    enum class Kind { Merge, Row, Penalty, MaxTile, GameOverCheck, DeleteRow };
    Kind kind;
    int x = 0;
    int y = 0;
    int value = 0;
    int points = 0;
    bool revive = false;
    int index = 0;
};

// The grid of tiles and every rule of play. One board exists per game; it owns its tiles.
class Board {
  public:
    using GameState = tilerise::GameState;

    // One running merge streak in a column.
    struct SequenceCombination {
        int Column = 0;
        float CombinationTime = 0.0f;
        int Streak = 1;
    };
    static constexpr float validSequenceDelay = 0.2f;

    static Board* Instance;
    static engine::Event<> OnNewGame;
    static engine::Event<int> OnScoreChanged;

    // --- what the board reports ------------------------------------------------------
    // Raised at the moment the outcome happens, where the rules reach it; the screens,
    // sound, haptics and progress subscribe, wired by the game around the board.
    // The back key went down (the first step of the frame).
    engine::Event<> OnBackKey;
    // The desktop keyboard's Escape, in the same step: the desktop pauses or steps back with it
    // where a phone's back button would leave the game.
    engine::Event<> OnEscapeKey;
    // The board paused; the argument asks for the pause popup.
    engine::Event<bool> OnPaused;
    engine::Event<> OnUnpaused;
    // The board wants to resume after the 2-1-GO countdown, which starts after the delay.
    // Nobody listening (a board on its own) resumes it at once.
    engine::Event<float> OnCountdownRequested;
    // The top row was full as a row was due; the argument says whether a revive is offered.
    engine::Event<bool> OnGameOverCheck;
    // A tile was pressed (played or not).
    engine::Event<Cell*> OnTileTapped;
    // Two tiles merged (after the score was counted).
    engine::Event<const MergeOutcome&> OnMerged;
    // The current score changed; its new value.
    engine::Event<int> OnCurrentScoreChanged;
    // The mode's best score rose; its new value.
    engine::Event<int> OnBestScoreRaised;
    // The best score was beaten for the first time in this game (not in a mode's first).
    engine::Event<> OnBestScoreBeaten;
    // The highest tile on the board after a merge.
    engine::Event<int> OnHighestTileChanged;
    // The mode's best tile rose: the new best tile and the mode's count of 16s.
    engine::Event<int, int> OnBestTileRaised;
    // A merge made a new highest tile of 10 or more in this game: where, and its value.
    engine::Event<engine::Vec2, int> OnNewHighestTile;
    // A 16 was made and taken off the board: where it was.
    engine::Event<engine::Vec2> OnMaxTileRemoved;
    // A whole second of the row timer's last five passed.
    engine::Event<> OnRowTimerTick;
    // The idle hint is due (no player action for a row or two): "use a booster".
    engine::Event<> OnTiping;
    // The row timer's share left, 0 to 1, as the time bar shows it.
    engine::ObservableFloat TimeBar{1.0f};
    // Shared by every board and kept across games; a new board starts it empty, since the
    // records of another board's clock mean nothing on this one.
    static std::vector<SequenceCombination> sequenceCombinations;
    // No player action since the last row.
    static bool isDont;

    Board(const BoardServices& services, const BoardSettings& settings);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // --- settings --------------------------------------------------------------------
    int gridWidth;
    int gridHeight;
    int maxJointCount;
    float newRowDelta;
    float deltaToMergeHolding;
    float deltaToMergeReleasing;
    float deltaToMoveFree;
    float cellMoveSpeed;
    std::array<std::string, 6> achievementIds;
    // Keys A (add a row) and L (score while held); off for players.
    bool developmentKeys = false;
    // The games service, or none (desktop): achievement reports are then skipped.
    GamesService* gamesService = nullptr;
    // The game a running tutorial set aside; while `tutorialRunning`, it is the game the save
    // file keeps, so a tutorial cut short by the system never replaces the player's game.
    GameState TutorialState;
    bool tutorialRunning = false;

    // --- state -----------------------------------------------------------------------
    std::vector<std::vector<Cell*>> cells;
    bool cellContainer = false;  // set up by SetUpEnvironment
    int CurrentScore = 0;
    int currentBestTile = 0;
    int currentMaxCount = 0;
    float timeUntilNewRow = 0.0f;
    bool timerGoing = false;
    GameBoardLevel BoardLevel = GameBoardLevel::Easy;
    bool IsGeneratorJoint = false;
    int ReviveCount = 1;
    Cell* draggedCell = nullptr;
    engine::Vec2 dragStartOffset;
    engine::Vec2i startedDraggingFrom;
    bool draggedCellCombined = false;
    std::vector<std::shared_ptr<Cell>> uselessMovedCells;
    bool isBestScore = false;
    bool isDoubleDont = false;
    int dontTimes = 0;
    bool tipsTextVisible = false;  // the idle hint was asked to show
    int tipsShown = 0;
    bool firstTutorialing = false;
    int firsttutorialId = 0;
    // Whether the adverts of the board's surroundings show (all modes but Challenge).
    bool adsGroupVisible = true;

    bool AcceptInput() const { return acceptInput_; }
    // The first tutorial lets the player drag while the board stays paused (no row timer).
    void SetAcceptInput(bool accept) { acceptInput_ = accept; }
    bool IsPaused() const { return isPaused_; }
    // False once the tiles' step found every picture home or held, until a tile is let go or
    // sent elsewhere.
    bool MayBeGliding() const { return anyGliding_; }

    // --- set-up and new game ---------------------------------------------------------
    // First start: the grid, a pause, and the saved game rebuilt in Easy behind the start
    // screen.
    void Start();
    void SetUpEnvironment();
    void CreateNewGame(GameBoardLevel boardLevel, bool startCountdown, const GameState* startState);
    void ClearCurrentGame();
    void DestroyAllCells(bool visual);

    // --- tiles -----------------------------------------------------------------------
    Cell* CreateTileAt(engine::Vec2i coors, int value);
    Cell* CreateRandomTileAt(engine::Vec2i coors);
    void CreateRandomTile();
    void DestroyCellAt(engine::Vec2i coors);
    void DestroyCellAtVisual(engine::Vec2i coors, float visualDelay);

    // --- queries ---------------------------------------------------------------------
    bool ValidCoordinates(engine::Vec2i coor) const {
        return coor.x >= 0 && coor.x < gridWidth && coor.y >= 0 && coor.y < gridHeight;
    }
    Cell* CellInCoordinates(engine::Vec2i coor) const;
    std::vector<engine::Vec2i> GetUnoccupiedCells() const;
    int TotalOccupiedCells() const;
    int TotalOccupiedInRow(int rowIndex) const;
    int AmountOfValues(int value) const;
    int CurrentHeighestValue() const;
    engine::Vec2i HeighestTileCoordinates() const;
    std::vector<engine::Vec2i> HeighestColumnsY() const;
    // The drag and the glides ask it many times a frame.
    engine::Vec2 CoordinatesToPosition(engine::Vec2i c) const {
        return {static_cast<float>(c.x) - (gridWidth * 0.5f - 0.5f),
                static_cast<float>(c.y) - (gridHeight * 0.5f - 0.5f)};
    }
    int GenerateRandomTileValue();
    int GenerateNoConnectionTileValue();

    // --- moves, gravity and merging --------------------------------------------------
    bool CanCellBeMoved(Cell* cell, engine::Vec2i shift);
    std::vector<Cell*> SortForMovement(std::vector<Cell*> chain, engine::Vec2i shift) const;
    void MoveCell(Cell* cell, engine::Vec2i shift);
    void GravityPull();
    void OnCellCombined(Cell* cell);
    void CellCombinedAddScore(Cell* cell);
    void AddToScore(int amount);
    void DoubleScore();
    void CheckForMaxTiles();
    void ReportAcheivement(const std::string& id);

    // --- dragging --------------------------------------------------------------------
    void OnCellPointerDown(Cell* cell);
    void SelectDragged(Cell* cell);
    void DeselectDragged();
    void ControlDrag();
    void ControlInArrayDrag(int stackCount);
    void ControlVisualDrag();
    void ControlReleaseDragMove(bool onlyIndication);
    bool WouldCellCombineIfMoved(Cell* cell, engine::Vec2i shift);
    bool WouldCellCombineBecauseGravity(Cell* cell);
    bool CouldDropTo(Cell* cell, engine::Vec2i to);
    void ControlUselessMovedCells();
    void SpawnRandomAfterUselessMove(engine::Vec2i causeCoordinates);

    // --- joints and rows -------------------------------------------------------------
    int GetCurrentJointCount() const;
    void GenerateJoints();
    void AddJointOfLengthBot(int length);
    void ControlRowTimer();
    // Whether a frame with no input would leave every tile where it is: none held, moving,
    // dying, falling or at the top value, and no penalty tile to come.
    bool AtRest();
    // Whether the row timer's step over a frame of `dt` seconds only counts down: no row
    // rises and no last-seconds tick sounds.
    bool RowTimerOnlyCounts(float dt) const;
    // Up to `frames` of the row timer's steps over frames of `dt` in which it only counts,
    // taken at once as that many frames would take them; returns how many it took.
    std::uint64_t CountRowTimer(float dt, std::uint64_t frames);
    void Tiping();
    void AddRow();
    void AdjustBoardBeforeAddRow();
    void MoveBoardUp();
    void CreateRandomRow(int rowIndex);
    float CurrentNewRowDelta() const;
    void SetTimerGoing(bool going) { timerGoing = going; }

    // --- the frame and the game flow -------------------------------------------------
    // The board's fixed per-frame steps, paused or not.
    void Update();
    // Every tile's picture step (the board's tiles, the dying ones and the phony ones).
    void UpdateCells();
    // Drops the objects that were destroyed this frame; call after the routines ran.
    void CollectDestroyedObjects();
    void EnsurePaused(bool showPausePopup);
    void UnPauseGame();
    void CountdownAndUnPause(float delay);
    void CheckGameOver();
    void PlayerActivatedContinue();
    void CheckForMovesAvailable();
    bool AnyValidMovesLeft() const;
    void DeleteRow(int index, bool preserveHigh, float visualDelay);
    void ChangeCell(Cell* cell1, Cell* cell2);
    void TimeStop();
    // The app's pause notice with pause = true: the game is written and paused behind the
    // pause popup, unless the start screen is up.
    void OnApplicationPause(bool pause, bool startScreenUp);
    // The app is about to end: the game in progress is written, so it is there next time.
    void OnApplicationQuit();
    int playTimes() const;
    void setPlayTimes(int value);
    // Whether a booster holds the row timer stopped; resuming then leaves the timer off.
    std::function<bool()> timeFrozen;

    // --- pointer ---------------------------------------------------------------------
    bool PointerIsDown() const;
    engine::Vec2 PointerWorldPos() const;
    const engine::Touch* CurrentTouch() const;
    engine::Vec2i WorldPosToCoordinates(engine::Vec2 pos) const;
    Cell* WorldPosToCell(engine::Vec2 pos) const;
    Cell* CellAtPointer() const;
    // The tile whose picture covers the world point, wherever it is on its way home (falling,
    // rising with its row, gliding back after a drag); the nearest one where two overlap.
    Cell* CellDrawnAt(engine::Vec2 pos) const;

    // --- snapshot --------------------------------------------------------------------
    GameState CreateStateFromCurrent() const;
    // The same into `state`, every field and position written anew; its buffers are reused.
    void FillState(GameState& state) const;
    void ApplyGameStateValues(const GameState& state);

    // --- what the window draws and tests read ----------------------------------------
    // Every tile object that still exists: on the board or dying.
    const std::vector<std::shared_ptr<Cell>>& Objects() const { return objects_; }
    BoardRecords& Records() { return *records_; }
    const BoardRecords& Records() const { return *records_; }

    std::function<void(const BoardTraceEvent&)> trace;

  private:
    std::shared_ptr<Cell> MakeCellObject();
    std::shared_ptr<Cell> Owning(Cell* cell) const;
    void RemoveFromGrid(Cell* cell);
    void StoreSnapshotAndWrite();
    void UpdateHeldMarks();
    void Trace(BoardTraceEvent event) const {
        if (trace) trace(event);
    }
    bool InHeldChain(const Cell* cell) const;
    // CanCellBeMoved(cell, down), which for a tile without joints only looks at the place
    // under it; gravity and the rest check ask it of every tile every frame.
    bool CanFall(Cell* cell) {
        if (!cell->CellJoints().Empty()) return CanCellBeMoved(cell, {0, -1});
        const engine::Vec2i t{cell->ArrayCoors.x, cell->ArrayCoors.y - 1};
        if (!ValidCoordinates(t)) return false;
        const Cell* there = cells[t.y][t.x];
        return !there || (there->Value == cell->Value && cell->Value < Cell::MaxTileValue);
    }
    // CanFall of a tile with joints for gravity, which asks it of a chain's tiles one after
    // another.
    bool ChainCanFall(Cell* cell);
    // CanCellBeMoved of a tile whose chain, if it has joints, is the one last gathered into
    // chainScratch_.
    bool CanGatheredMove(Cell* cell, engine::Vec2i shift);
    // What the held tile could do on each side (right, left, up, down) as the grid stands: a
    // drag step asks the same few questions of several sides, and nothing moves in between.
    struct DragLook {
        Cell* held = nullptr;
        bool moves[4] = {};
        bool merges[4] = {};
    };
    DragLook LookAround(Cell* held);
    // ControlInArrayDrag with the finger at `pointer`; true when `look` still holds for the
    // dragged tile as it ends.
    bool StepInArrayDrag(int stackCount, DragLook& look, engine::Vec2 pointer);
    void ControlVisualDrag(const DragLook& look, engine::Vec2 pointer);
    void ControlReleaseDragMove(bool onlyIndication, const DragLook& look);
    void PublishTimeBar() { TimeBar.Set(timeUntilNewRow / CurrentNewRowDelta()); }
    double Now() const { return clock_.Time(); }

    const engine::Clock& clock_;
    engine::RoutineScheduler& scheduler_;
    const engine::Input& input_;
    const engine::Camera& camera_;
    engine::Random& random_;
    MemoryRecords ownRecords_;
    BoardRecords* records_;
    engine::PreferenceStore* preferences_;
    bool active_ = false;  // false for a second board, which stays inert

    bool acceptInput_ = false;
    bool isPaused_ = false;
    std::vector<std::shared_ptr<Cell>> objects_;
    bool anyDestroyed_ = false;  // a tile of objects_ was destroyed since the last collection
    // A tile of objects_ reached the top value, and the grid may still hold it.
    bool anyMaxed_ = false;
    // A tile of objects_ may be gliding: one was let go or sent elsewhere since the last step
    // found every picture home or held.
    bool anyGliding_ = true;
    std::vector<Cell*> visualChain_;   // scratch for ControlVisualDrag
    std::vector<Cell*> heldChain_;     // scratch for gravity
    std::vector<Cell*> chainScratch_;  // scratch for CanCellBeMoved
    std::vector<Cell*> heldMarks_;     // scratch for UpdateHeldMarks
    GameState snapshot_;               // the snapshot a merge saves, kept for its buffer
    // Counts gravity's looks over the grid; a new one starts with each pass and each move.
    std::uint64_t gravityLook_ = 0;
    // Counts the changes to what falling and moving depend on: the grid, and the values,
    // places and joints of the tiles (the tiles count theirs through their change mark).
    std::uint64_t gridChanges_ = 0;
    void GridChanged() { ++gridChanges_; }
    // The count at which the rest check last found no tile able to fall or at the top value:
    // until it changes, that holds.
    std::optional<std::uint64_t> gridRestsAt_;
    // The tiles able to fall when gravity's last pass moved nothing (or none, when the rest
    // check found none), and the count it saw.
    std::vector<Cell*> fallers_;
    std::optional<std::uint64_t> fallersAt_;
    // The last drag look and the count it was taken at: while the finger stays over a place,
    // frame after frame asks the same.
    DragLook dragLook_;
    std::optional<std::uint64_t> dragLookAt_;
    std::optional<engine::Vec2i> mergeTarget_;  // where the merge in progress lands
    int moveDepth_ = 0;                         // MoveCell calls in progress
    bool snapshotPending_ = false;  // a merge inside a move still owes the save its snapshot
    bool backKeyWasDown_ = false;
    engine::Subscription combinedSubscription_;
    engine::Subscription pointerDownSubscription_;
};

}  // namespace tilerise
