/*
 * Plays the celebrations for a new highest tile and for the top tile. Each one deals with popups
 * first, then animates a phony tile that is not placed in the grid, flies it to the top row's
 * height and updates the score display. The steps are coroutines awaited in order, so the phony
 * and the flight time live in the calling sequence's frame throughout.
 */
#include "board/Board.h"
#include "presentation/HapticBridge.h"
#include "progress/ScoresRegion.h"
#include "screens/ConfettiCannon.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "state/SaveManager.h"

namespace tilerise {

namespace {
ScoresRegion* Scores() {
    return MainUI::Instance ? MainUI::Instance->scoresRegion : nullptr;
}

// A sequence stopped by a new game takes its phony tile with it.
struct PhonyGuard {
    std::shared_ptr<Cell> cell;
    ~PhonyGuard() {
        // A dying tile is left alone because DestroyNow would stop the routine that makes it
        // burst.
        if (cell && !cell->dying) cell->DestroyNow();
    }
};
}  // namespace

std::shared_ptr<Cell> Board::MakePhony(engine::Vec2 position, int value) {
    auto phony = MakeCellObject();
    phony->position = position;
    phony->CreatedPhonyCell(value);
    // The phony starts at the given position but has the origin as its target, so it glides there
    // during the first effects.
    phony->TargetPosition = {0.0f, 0.0f};
    return phony;
}

// Either waits for an open popup to close and the pause to end, or keeps new popups back for
// holdSeconds.
engine::Routine Board::WaitForPopupsOrHoldThem(float holdSeconds) {
    if (PopupPage::Instance && PopupPage::Instance->ShowingPopup()) {
        co_await engine::Until([this] {
            return !(PopupPage::Instance && PopupPage::Instance->ShowingPopup()) && !isPaused_;
        });
    } else if (PopupPage::Instance) {
        PopupPage::Instance->PreventPopupShowingFor(holdSeconds);
    }
}

engine::Routine Board::NewHighestSequence(engine::Vec2 position, int value) {
    // The fixed waits below take 1.5 seconds, leaving 1.5 of the hold for the flight.
    co_await WaitForPopupsOrHoldThem(3.0f);
    HapticBridge::CurrentHeighestChanged();
    auto phony = MakePhony(position, value);
    PhonyGuard guard{phony};
    phony->SetShaking(true);
    co_await engine::Wait(1.0);
    phony->SetShaking(false);
    phony->PlayCircularSparkleEffect(0.2f);
    co_await engine::Wait(0.5);
    float t = 0.0f;
    co_await FlyPhonyToTop(*phony, t);
    HapticBridge::CurrentHeighestChanged();
    ShowSequenceRecords(SaveManager::LoadedSave().GetBestTile(BoardLevel), t);
}

engine::Routine Board::MaxReachSequence(engine::Vec2 position) {
    // Shaking takes 2 seconds and the three sparkles 1.5, so 2 of the 5.5 remain for growing and
    // flying.
    co_await WaitForPopupsOrHoldThem(5.5f);
    HapticBridge::Reached16();
    auto phony = MakePhony(position, Cell::MaxTileValue);
    PhonyGuard guard{phony};
    while (phony->scale < 1.5f) {
        phony->scale = engine::MoveTowards(phony->scale, 1.5f, 2.0f * clock_.DeltaTime());
        co_await engine::NextFrame();
    }
    phony->SetShaking(true);
    co_await engine::Wait(2.0);
    phony->SetShaking(false);
    for (int i = 0; i < 3; ++i) {
        phony->PlayCircularSparkleEffect(0.2f);
        co_await engine::Wait(0.5);
    }
    float t = 0.0f;
    co_await FlyPhonyToTop(*phony, t);
    HapticBridge::Reached16();
    ShowSequenceRecords(Cell::MaxTileValue, t);
}

engine::Routine Board::FlyPhonyToTop(Cell& phony, float& flightTime) {
    phony.TargetPosition = {0.0f, CoordinatesToPosition({0, gridHeight - 1}).y};
    // Measured before the tile moves, then used for the burst, the wait and the caller's score
    // delay. Both reference parameters must outlive this coroutine.
    flightTime = phony.TimeToMoveTo(phony.TargetPosition);
    phony.DestroyAfter(flightTime);  // it bursts on arrival
    ConfettiCannon::Shoot();
    co_await engine::Wait(flightTime);
}

void Board::ShowSequenceRecords(int bestTile, float delay) {
    auto* scores = Scores();
    if (!scores) return;
    scores->SetGameMaxCount(currentMaxCount, delay);
    scores->SetBestMax(bestTile, SaveManager::LoadedSave().GetMaxCount(BoardLevel), delay);
    scores->SetCurrentBestValue(CurrentHeighestValue(), 0.0f);
}

}  // namespace tilerise
