/*
 * Plays the board's tile celebrations as routines started by board events. Each sequence first
 * waits for popups or holds them back, then animates a phony tile, flies it to the top row and
 * updates the score panel. Both share the steps for waiting, flying and showing records. A new
 * game or the destructor stops the routines, and the guard inside each one then removes its tile.
 */
#include "screens/Celebrations.h"

#include "engine/Vec2.h"
#include "presentation/HapticBridge.h"
#include "screens/ConfettiCannon.h"
#include "screens/PopupPage.h"
#include "screens/ScoresRegion.h"

namespace tilerise {

namespace {
// A celebration stopped by a new game takes its phony tile with it.
struct PhonyGuard {
    std::shared_ptr<CellLook> phony;
    // Runs when the routine ends or its frame is destroyed by a stop. A tile already dying is left
    // to finish its burst.
    ~PhonyGuard() {
        if (phony && !phony->dying) phony->DestroyNow();
    }
};
}  // namespace

Celebrations::Celebrations(Board& board, CellLooks& looks, PopupPage& popups, ScoresRegion& scores,
                           engine::RoutineScheduler& scheduler)
    : board_(board),
      looks_(looks),
      popups_(popups),
      scores_(scores),
      clock_(scheduler.GetClock()),
      routines_(scheduler) {
    newHighest_ = board.OnNewHighestTile.Subscribe([this](engine::Vec2 position, int value) {
        routines_.Start(NewHighestSequence(position, value), "NewHighest");
    });
    maxTile_ = board.OnMaxTileRemoved.Subscribe(
        [this](engine::Vec2 position) { routines_.Start(MaxReachSequence(position), "MaxReach"); });
    newGame_ = Board::OnNewGame.Subscribe([this] { routines_.StopAll(); });
}

Celebrations::~Celebrations() {
    routines_.StopAll();
}

engine::Routine Celebrations::WaitForPopupsOrHoldThem(float holdSeconds) {
    if (popups_.ShowingPopup()) {
        // Both conditions must hold in the same check: once the popup has gone, a board that is
        // still paused keeps the celebration waiting.
        co_await engine::Until([this] { return !popups_.ShowingPopup() && !board_.IsPaused(); });
    } else {
        popups_.PreventPopupShowingFor(holdSeconds);
    }
}

engine::Routine Celebrations::NewHighestSequence(engine::Vec2 position, int value) {
    // The fixed waits below add up to 1.5 seconds, so a 3 second hold leaves 1.5 for the flight.
    co_await WaitForPopupsOrHoldThem(3.0f);
    HapticBridge::CurrentHeighestChanged();
    PhonyGuard guard{looks_.MakePhony(position, value)};
    CellLook& phony = *guard.phony;
    phony.SetShaking(true);
    co_await engine::Wait(1.0);
    phony.SetShaking(false);
    phony.PlayCircularSparkleEffect(0.2f);
    co_await engine::Wait(0.5);
    float t = 0.0f;
    co_await FlyPhonyToTop(phony, t);
    HapticBridge::CurrentHeighestChanged();
    ShowSequenceRecords(board_.Records().BestTile(board_.BoardLevel), t);
}

engine::Routine Celebrations::MaxReachSequence(engine::Vec2 position) {
    co_await WaitForPopupsOrHoldThem(5.5f);
    HapticBridge::Reached16();
    PhonyGuard guard{looks_.MakePhony(position, Cell::MaxTileValue)};
    CellLook& phony = *guard.phony;
    while (phony.scale < 1.5f) {
        // MoveTowards stops exactly at the target, so the loop ends. At 2 units per second,
        // growing by 0.5 takes a quarter of a second.
        phony.scale = engine::MoveTowards(phony.scale, 1.5f, 2.0f * clock_.DeltaTime());
        co_await engine::NextFrame();
    }
    phony.SetShaking(true);
    co_await engine::Wait(2.0);
    phony.SetShaking(false);
    for (int i = 0; i < 3; ++i) {
        phony.PlayCircularSparkleEffect(0.2f);
        co_await engine::Wait(0.5);
    }
    float t = 0.0f;
    co_await FlyPhonyToTop(phony, t);
    HapticBridge::Reached16();
    ShowSequenceRecords(Cell::MaxTileValue, t);
}

// The references point into the calling sequence's frame, which stays alive because the caller
// awaits this routine.
engine::Routine Celebrations::FlyPhonyToTop(CellLook& phony, float& flightTime) {
    phony.TargetPosition = {0.0f, board_.CoordinatesToPosition({0, board_.gridHeight - 1}).y};
    flightTime = phony.TimeToMoveTo(phony.TargetPosition);
    phony.DestroyAfter(flightTime);  // it bursts on arrival
    ConfettiCannon::Shoot();
    co_await engine::Wait(flightTime);
}

void Celebrations::ShowSequenceRecords(int bestTile, float delay) {
    scores_.SetGameMaxCount(board_.currentMaxCount, delay);
    scores_.SetBestMax(bestTile, board_.Records().MaxCount(board_.BoardLevel), delay);
    scores_.SetCurrentBestValue(board_.CurrentHeighestValue(), 0.0f);
}

}  // namespace tilerise
