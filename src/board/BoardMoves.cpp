#include <algorithm>

#include "board/Board.h"
#include "engine/Log.h"
#include "engine/Saturating.h"

namespace tilerise {

namespace {
int BasePoints(int value) {
    // 20 up to 9, then 100 for 10 rising by 50 a value to 400 for 16.
    return value >= 10 ? 100 + (value - 10) * 50 : 20;
}
}  // namespace

bool Board::CanCellBeMoved(Cell* cell, engine::Vec2i shift) {
    if (!cell) {
        engine::Log::Error("Cell is null!");
        return false;
    }
    if (!cell->CellJoints().Empty()) cell->GetAllInChain(chainScratch_);
    return CanGatheredMove(cell, shift);
}

bool Board::CanGatheredMove(Cell* cell, engine::Vec2i shift) {
    auto fits = [&](Cell* m, bool inChainPossible) {
        const engine::Vec2i t = m->ArrayCoors + shift;
        if (!ValidCoordinates(t)) return false;
        Cell* there = cells[t.y][t.x];
        // Two top tiles (a restored board can hold them) have no next value to merge into.
        if (!there || (there->Value == m->Value && m->Value < Cell::MaxTileValue)) return true;
        if (!inChainPossible) return false;
        return std::find(chainScratch_.begin(), chainScratch_.end(), there) != chainScratch_.end();
    };
    if (cell->CellJoints().Empty()) return fits(cell, false);
    for (Cell* m : chainScratch_)
        if (!fits(m, true)) return false;
    return true;
}

// Puts the leading tiles first, so each member enters a place already vacated. For joined tiles in
// columns 2 and 3 moving right, 3 goes to 4 and then 2 goes to 3; the other way round, the tile
// from 2 would find 3 occupied and MoveCell would treat it as a merge.
std::vector<Cell*> Board::SortForMovement(std::vector<Cell*> chain, engine::Vec2i shift) const {
    auto by = [&](auto key) { std::stable_sort(chain.begin(), chain.end(), key); };
    if (shift.x > 0)
        by([](const Cell* a, const Cell* b) { return a->ArrayCoors.x > b->ArrayCoors.x; });
    else if (shift.x < 0)
        by([](const Cell* a, const Cell* b) { return a->ArrayCoors.x < b->ArrayCoors.x; });
    else if (shift.y > 0)
        by([](const Cell* a, const Cell* b) { return a->ArrayCoors.y > b->ArrayCoors.y; });
    else if (shift.y < 0)
        by([](const Cell* a, const Cell* b) { return a->ArrayCoors.y < b->ArrayCoors.y; });
    return chain;
}

void Board::MoveCell(Cell* cell, engine::Vec2i shift) {
    if (shift == engine::Vec2i{0, 0}) {
        engine::Log::Error("Shift should'nt be 0!");
        return;
    }
    if (!cell) {
        engine::Log::Error("Cell is null!");
        return;
    }
    auto step = [&](Cell* m) {
        const engine::Vec2i t = m->ArrayCoors + shift;
        // A member that a merge earlier in this move took off the grid stays where it was.
        if (!ValidCoordinates(t) || cells[m->ArrayCoors.y][m->ArrayCoors.x] != m) return;
        if (cells[t.y][t.x]) {
            const float d = m->TimeToMoveTo(CoordinatesToPosition(t));
            DestroyCellAtVisual(t, d);
            mergeTarget_ = t;
            m->CellCombined(m->Value + 1, d);
            mergeTarget_.reset();
            draggedCellCombined = true;
            OnMerged.Raise(MergeOutcome{t, m->Value});
            // The merge handler may have ended the game or cleared the grid meanwhile.
            if (cells[m->ArrayCoors.y][m->ArrayCoors.x] != m || cells[t.y][t.x]) return;
        }
        cells[m->ArrayCoors.y][m->ArrayCoors.x] = nullptr;
        cells[t.y][t.x] = m;
        GridChanged();
        m->ArrayCoors = t;
        m->TargetPosition = CoordinatesToPosition(t);
        m->MarkGlide();
    };
    ++moveDepth_;
    // A tile on its own is its whole chain, in any order.
    if (cell->CellJoints().Empty()) {
        step(cell);
    } else {
        for (Cell* m : SortForMovement(cell->GetAllInChain(), shift)) step(m);
    }
    if (--moveDepth_ == 0 && snapshotPending_) {
        snapshotPending_ = false;
        StoreSnapshotAndWrite();
    }
}

bool Board::InHeldChain(const Cell* cell) const {
    return std::find(heldChain_.begin(), heldChain_.end(), cell) != heldChain_.end();
}

void Board::GravityPull() {
    if (fallersAt_ == gridChanges_ && fallers_.empty()) {
        // The one pass that would find nothing able to fall.
        ++gravityLook_;
        return;
    }
    heldChain_.clear();
    if (draggedCell) draggedCell->GetAllInChain(heldChain_);
    // While the grid stays as the last pass left it, the tiles that could fall then are the
    // only ones; the pass moves nothing unless one of them is home and not held.
    if (fallersAt_ == gridChanges_ &&
        std::none_of(fallers_.begin(), fallers_.end(),
                     [this](Cell* c) { return c->IsWithinHomeRange() && !InHeldChain(c); })) {
        ++gravityLook_;
        return;
    }
    const engine::Vec2i down{0, -1};
    for (int pass = 1; pass <= 100; ++pass) {
        if (pass > 90) engine::Log::Error("Potential infinite cycle!");
        bool moved = false;
        fallers_.clear();
        ++gravityLook_;
        // The bottom row has nowhere to fall: a chain is held up by any of its tiles there.
        for (int y = 1; y < gridHeight; ++y) {
            for (int x = 0; x < gridWidth; ++x) {
                Cell* c = cells[y][x];
                if (!c || (c->CellJoints().Empty() ? !CanFall(c) : !ChainCanFall(c))) continue;
                fallers_.push_back(c);
                if (!c->IsWithinHomeRange() || InHeldChain(c)) continue;
                MoveCell(c, down);
                ++gravityLook_;
                moved = true;
                // A merge can end the drag; the held chain is then free to fall.
                if (!draggedCell) heldChain_.clear();
            }
        }
        if (!moved) {
            fallersAt_ = gridChanges_;
            break;
        }
    }
}

bool Board::ChainCanFall(Cell* cell) {
    // Every tile of a chain gets the same answer until something moves.
    if (cell->fallLook == gravityLook_) return cell->fallAnswer;
    const bool falls = CanCellBeMoved(cell, {0, -1});
    for (Cell* m : chainScratch_) {
        m->fallLook = gravityLook_;
        m->fallAnswer = falls;
    }
    return falls;
}

void Board::UpdateHeldMarks() {
    heldMarks_.clear();
    if (draggedCell) draggedCell->GetAllInChain(heldMarks_);
    for (const auto& row : cells)
        for (Cell* c : row)
            if (c)
                c->SetDragged(std::find(heldMarks_.begin(), heldMarks_.end(), c) !=
                              heldMarks_.end());
}

void Board::OnCellCombined(Cell* cell) {
    UpdateHeldMarks();
    CellCombinedAddScore(cell);
    const int h = CurrentHeighestValue();
    // With a top tile on the board the best-tile records are left to CheckForMaxTiles, which also
    // counts it.
    if (h != Cell::MaxTileValue) {
        if (currentBestTile < h) {
            currentBestTile = h;
            // Raised only when this game's best rises, and only for merged values from 10 up.
            if (cell->Value >= 10) OnNewHighestTile.Raise(cell->position, cell->Value);
        }
        OnHighestTileChanged.Raise(h);
        if (records_->BestTile(BoardLevel) < currentBestTile) {
            records_->SetBestTile(BoardLevel, currentBestTile);
            OnBestTileRaised.Raise(records_->BestTile(BoardLevel), records_->MaxCount(BoardLevel));
        }
    }
    CheckForMovesAvailable();
    // Inside a move the merged tile has not reached its new place yet; the snapshot waits for
    // the move to finish so the file never holds a board that was not.
    if (moveDepth_ > 0)
        snapshotPending_ = true;
    else
        StoreSnapshotAndWrite();
}

void Board::StoreSnapshotAndWrite() {
    if (tutorialRunning) {
        records_->SetStoredGame(TutorialState);
    } else {
        // Every merge saves; the snapshot is taken into the same buffer each time.
        FillState(snapshot_);
        records_->SetStoredGame(snapshot_);
    }
    records_->Write();
}

// Scores a merge, with a streak for each column. Every merge in the column renews the time limit,
// and a streak left longer than validSequenceDelay starts again.
void Board::CellCombinedAddScore(Cell* cell) {
    const int v = cell->Value;
    // Values 11 to 16 map to entries 0 to 5 of achievementIds.
    if (v >= 11 && v <= 16) ReportAcheivement(achievementIds[static_cast<std::size_t>(v - 11)]);
    const float now = static_cast<float>(Now());
    // Expired streaks must go before the search, or a late merge would continue one.
    std::erase_if(sequenceCombinations, [now](const SequenceCombination& s) {
        return now - s.CombinationTime > validSequenceDelay;
    });
    const int column = cell->ArrayCoors.x;
    const int base = BasePoints(v);
    int points = base;
    auto it = std::find_if(sequenceCombinations.begin(), sequenceCombinations.end(),
                           [column](const SequenceCombination& s) { return s.Column == column; });
    if (it != sequenceCombinations.end()) {
        const int s = it->Streak;
        it->CombinationTime = now;
        it->Streak = s + 1;
        // With a base of 20, the first merge gives 20, the second (s = 1) 20 + 20 = 40 and the
        // third (s = 2) 40 + 40 = 80. The multiplier stops at 8 while the added 20 * s keeps
        // growing: s = 9 gives 160 + 180 = 340.
        points = base * std::min(std::max(s, 1), 8) + 20 * s;
    } else {
        sequenceCombinations.push_back({column, now, 1});
    }
    const engine::Vec2i at = mergeTarget_.value_or(cell->ArrayCoors);
    Trace({BoardTraceEvent::Kind::Merge, at.x, at.y, v, points});
    AddToScore(points);
}

// The sum saturates instead of overflowing. OnBestScoreRaised follows each new best, whereas
// OnBestScoreBeaten is held to one by isBestScore.
void Board::AddToScore(int amount) {
    CurrentScore = engine::SaturatingAdd(CurrentScore, amount);
    OnCurrentScoreChanged.Raise(CurrentScore);
    if (CurrentScore > records_->BestScore(BoardLevel)) {
        records_->SetBestScore(BoardLevel, CurrentScore);
        OnBestScoreRaised.Raise(CurrentScore);
        if (!isBestScore) {
            OnBestScoreBeaten.Raise();
            isBestScore = true;
        }
    }
    OnScoreChanged.Raise(amount);
}

// Raises the total and best-score events but not OnScoreChanged, so listeners to gained amounts do
// not hear of the doubling.
void Board::DoubleScore() {
    CurrentScore = engine::SaturatingMultiply(CurrentScore, 2);
    OnCurrentScoreChanged.Raise(CurrentScore);
    if (CurrentScore > records_->BestScore(BoardLevel)) {
        records_->SetBestScore(BoardLevel, CurrentScore);
        OnBestScoreRaised.Raise(CurrentScore);
    }
}

void Board::CheckForMaxTiles() {
    // Every value comes through SetValue, which marks one at the top; the mark stays until a
    // look finds no such tile left on the grid.
    if (!anyMaxed_) return;
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            Cell* c = cells[y][x];
            if (!c || c->Value <= Cell::MaxTileValue - 1) continue;
            currentBestTile = Cell::MaxTileValue;
            currentMaxCount = engine::SaturatingAdd(currentMaxCount, 1);
            records_->CountMaxTile();
            if (records_->BestTile(BoardLevel) < currentBestTile ||
                records_->MaxCount(BoardLevel) < currentMaxCount) {
                records_->SetBestTile(BoardLevel, currentBestTile);
                records_->SetMaxCount(BoardLevel,
                                      std::max(records_->MaxCount(BoardLevel), currentMaxCount));
            }
            Trace({BoardTraceEvent::Kind::MaxTile, x, y, c->Value});
            // The missions count it and the celebration starts, before the tile goes.
            OnMaxTileRemoved.Raise(c->TargetPosition);
            DestroyCellAt({x, y});
            StoreSnapshotAndWrite();
            return;
        }
    }
    anyMaxed_ = false;
}

void Board::ReportAcheivement(const std::string& id) {
    if (!gamesService || !gamesService->LocalUserAuthenticated()) return;
    // The id is copied into the callback, which may run after the caller's string is gone.
    gamesService->ReportProgress(id, 100.0, [id](bool success) {
        engine::Log::Info(
            (success ? "Successfully reported achievement " : "Failed to report achievement ") +
            id);
    });
}

}  // namespace tilerise
