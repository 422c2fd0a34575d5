/*
 * Runs the board's frame and the state around play: pausing, game over and continuing, row
 * deletion, tile swaps, saving on suspend, and turning pointer positions into cells. Update raises
 * key events, then runs the row timer, the drag, gravity, the penalty check and the removal of top
 * tiles. The pause methods keep isPaused_, acceptInput_ and timerGoing in step and tell listeners
 * through events. The pointer helpers read the current input snapshot and serve the drag code.
 */
#include <algorithm>
#include <cmath>
#include <sstream>

#include "board/Board.h"
#include "board/InputBridge.h"
#include "engine/Log.h"

namespace tilerise {

void Board::Update() {
    if (!active_ || cells.empty()) return;
    const engine::InputSnapshot& in = input_.Current();
    // 1. The back key acts on its release; a scripted or platform key press ends in-frame.
    // What it does (close a popup, leave the game; pause or step back for Escape) is the game
    // flow's to decide.
    if (in.KeyDown(engine::Key::Back)) OnBackKey.Raise();
    if (in.KeyDown(engine::Key::Escape)) OnEscapeKey.Raise();
    ControlRowTimer();
    // The drag comes before gravity, so a tile let go in this frame can start to fall in it, and
    // the penalty check below sees the grid after that fall.
    ControlDrag();
    if (developmentKeys) {
        if (in.KeyDown(engine::Key::A)) AddRow();
        if (in.KeyDown(engine::Key::L)) AddToScore(50);
    }
    GravityPull();
    if (GameBoardLevelData::MoveEmptyGeneratorNewCell(BoardLevel)) ControlUselessMovedCells();
    CheckForMaxTiles();
}

// Calling this while paused does nothing, so listeners get one OnPaused for each pause and a later
// request cannot add a popup to it.
void Board::EnsurePaused(bool showPausePopup) {
    if (isPaused_) return;
    timerGoing = false;
    acceptInput_ = false;
    isPaused_ = true;
    OnPaused.Raise(showPausePopup);
}

void Board::UnPauseGame() {
    isPaused_ = false;
    // The row timer stays stopped if timeFrozen reports a freeze; with no such callback set, time
    // counts as not frozen.
    timerGoing = !(timeFrozen && timeFrozen());
    acceptInput_ = true;
    OnUnpaused.Raise();
}

// With a subscriber the resuming is left to it. Without one the game would stay paused, so it
// resumes at once and the delay is ignored.
void Board::CountdownAndUnPause(float delay) {
    if (OnCountdownRequested.SubscriberCount() > 0)
        OnCountdownRequested.Raise(delay);
    else
        UnPauseGame();
}

void Board::CheckGameOver() {
    EnsurePaused(false);
    isDont = false;
    const bool revive = ReviveCount > 0 && GameBoardLevelData::CanRevive(BoardLevel);
    Trace({.kind = BoardTraceEvent::Kind::GameOverCheck, .revive = revive});
    // Spent before the event, so handlers see the count that is left. With ReviveCount at 1 this
    // check offers a revive and the next one does not.
    if (revive) --ReviveCount;
    OnGameOverCheck.Raise(revive);
}

void Board::PlayerActivatedContinue() {
    // The row goes before the timer is set, because DeleteRow may cut timeUntilNewRow to 0.3
    // through CheckForMovesAvailable; the full delta then replaces that.
    DeleteRow(gridHeight - 1, true, 0.5f);
    timeUntilNewRow = CurrentNewRowDelta();
    std::ostringstream text;
    text << "PlayerActivatedContinue Current New Row Delta value is " << timeUntilNewRow;
    engine::Log::Info(text.str());
    TimeBar.Set(1.0f);
    CountdownAndUnPause(0.0f);
}

// Brings the next row forward when no pair is left and the stack is low. With 7.5 left and the
// highest tile in row 3 the wait drops to 0.3; at 4.0 or less it runs on unchanged.
void Board::CheckForMovesAvailable() {
    if (!AnyValidMovesLeft() && timeUntilNewRow > 4.0f && HeighestTileCoordinates().y <= 3)
        timeUntilNewRow = 0.3f;
}

// Looks for two tiles of equal value of which at least one is unjoined, wherever they lie; whether
// one can reach the other is not tested. Two joined 3s do not count, but a third, unjoined 3 makes
// the answer true.
bool Board::AnyValidMovesLeft() const {
    // Per value: how many tiles, and whether one of them is unjoined.
    int count[Cell::MaxTileValue + 2] = {};
    bool unjoined[Cell::MaxTileValue + 2] = {};
    for (const auto& row : cells) {
        for (const Cell* c : row) {
            if (!c) continue;
            const int v = std::clamp(c->Value, 0, Cell::MaxTileValue + 1);
            ++count[v];
            unjoined[v] = unjoined[v] || c->CellJoints().Empty();
            if (count[v] >= 2 && unjoined[v]) return true;
        }
    }
    return false;
}

// Any drag ends first, even if the index turns out to be invalid. With preserveHigh, every tile in
// the row that equals the board's highest value stays, not just one.
void Board::DeleteRow(int index, bool preserveHigh, float visualDelay) {
    DeselectDragged();
    const int h = CurrentHeighestValue();
    if (index < 0 || index >= gridHeight) {
        engine::Log::Error("Index out of range!");
        return;
    }
    Trace({.kind = BoardTraceEvent::Kind::DeleteRow, .index = index});
    for (int x = 0; x < gridWidth; ++x) {
        Cell* c = cells[index][x];
        if (!c || (preserveHigh && c->Value == h)) continue;
        DestroyCellAtVisual({x, index}, visualDelay);
    }
    CheckForMovesAvailable();
}

// Swaps two tiles. The grid slots and both ArrayCoors must change together, since MoveCell skips a
// tile that is not found at its own coordinates. Only the target positions are set, and the tiles
// glide there.
void Board::ChangeCell(Cell* cell1, Cell* cell2) {
    if (!cell1 || !cell2) {
        engine::Log::Error("Cell is null!");
        return;
    }
    if (cell1 == draggedCell || cell2 == draggedCell) DeselectDragged();
    if (IsGeneratorJoint) {
        cell1->CellJoints().RemoveAllJointsCascade();
        cell2->CellJoints().RemoveAllJointsCascade();
    }
    const engine::Vec2i a = cell1->ArrayCoors;
    const engine::Vec2i b = cell2->ArrayCoors;
    cells[a.y][a.x] = cell2;
    cells[b.y][b.x] = cell1;
    GridChanged();
    cell1->ArrayCoors = b;
    cell2->ArrayCoors = a;
    cell1->TargetPosition = CoordinatesToPosition(b);
    cell2->TargetPosition = CoordinatesToPosition(a);
    cell1->MarkGlide();
    cell2->MarkGlide();
}

void Board::TimeStop() {
    if (firsttutorialId == 4) firsttutorialId = 5;
}

void Board::OnApplicationPause(bool pause, bool startScreenUp) {
    if (!pause || !active_) return;
    // Saved even when no popup follows, as the app may not come back from the background.
    StoreSnapshotAndWrite();
    // Behind the start screen or under a tutorial the board is paused already and no popup
    // may cover it (resuming from one would start the row timer under the lesson).
    if (!startScreenUp && !tutorialRunning) EnsurePaused(true);
}

void Board::OnApplicationQuit() {
    if (active_) StoreSnapshotAndWrite();
}

int Board::playTimes() const {
    return preferences_ ? preferences_->GetInt("PlayTimes", 0) : 0;
}

void Board::setPlayTimes(int value) {
    if (preferences_) preferences_->SetInt("PlayTimes", value);
}

// --- pointer ---------------------------------------------------------------------------

bool Board::PointerIsDown() const {
    const auto& s = input_.Current();
    return s.mouseHeld || !s.touches.empty();
}

// The mouse wins over touches. With neither, the default value looks like a real position, so
// callers need to check PointerIsDown first.
engine::Vec2 Board::PointerWorldPos() const {
    const auto& s = input_.Current();
    if (s.mouseHeld) return camera_.ScreenToWorld(s.mousePosition);
    if (!s.touches.empty()) return camera_.ScreenToWorld(s.touches.front().position);
    return {};
}

// Points into the current input snapshot, so it should be used at once and not stored.
const engine::Touch* Board::CurrentTouch() const {
    const auto& s = input_.Current();
    return s.touches.empty() ? nullptr : &s.touches.front();
}

// The grid is centred on the world origin with places one unit apart. At width 5 the offset is 2,
// so x = -2 gives column 0; at width 4 it is 1.5, and x = 0 and x = 1 both give column 2 by the
// even rule. The result can lie outside the grid.
engine::Vec2i Board::WorldPosToCoordinates(engine::Vec2 pos) const {
    // nearbyint in the default rounding mode sends an exact half to the even integer.
    const double x = static_cast<double>(pos.x) + (gridWidth * 0.5 - 0.5);
    const double y = static_cast<double>(pos.y) + (gridHeight * 0.5 - 0.5);
    // Far outside the grid (or not a number): any position outside it will do.
    if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6)) return {-1, -1};
    return {static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))};
}

Cell* Board::WorldPosToCell(engine::Vec2 pos) const {
    return CellInCoordinates(WorldPosToCoordinates(pos));
}

// Goes by where tiles are drawn, which differs from their grid place during a glide or drag. Where
// tiles overlap, the smallest sum of both offsets wins: 0.3 and 0 beats 0.2 and 0.2. On a tie the
// first one found stays.
Cell* Board::CellDrawnAt(engine::Vec2 pos) const {
    Cell* nearest = nullptr;
    float nearestDistance = 0.0f;
    const float half = Cell::EdgeLength * 0.5f;
    for (const auto& row : cells)
        for (Cell* c : row) {
            if (!c) continue;
            const engine::Vec2 d = pos - c->position;
            if (std::fabs(d.x) > half || std::fabs(d.y) > half) continue;
            const float distance = std::fabs(d.x) + std::fabs(d.y);
            if (!nearest || distance < nearestDistance) {
                nearest = c;
                nearestDistance = distance;
            }
        }
    return nearest;
}

// The frame of the release counts too, so the cell under a pointer just lifted can still be found.
Cell* Board::CellAtPointer() const {
    if (!InputBridge::GetPointer() && !InputBridge::GetPointerUp()) return nullptr;
    return WorldPosToCell(InputBridge::PointerWorldPosition());
}

}  // namespace tilerise
