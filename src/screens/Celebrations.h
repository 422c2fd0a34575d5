#pragma once

#include <memory>
#include <string>

#include "board/Board.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "presentation/CellLooks.h"

namespace tilerise {

class PopupPage;
class ScoresRegion;

// The board's two celebrations, played while popups are held back: a new highest tile of 10
// or more shakes, sparkles and flies to the top row as a phony tile; a 16 grows, shakes,
// sparkles three times and flies there too. Both burst under confetti and then show the
// records on the score panel. A new game stops them and takes their phony tiles along.
class Celebrations {
  public:
    Celebrations(Board& board, CellLooks& looks, PopupPage& popups, ScoresRegion& scores,
                 engine::RoutineScheduler& scheduler);
    ~Celebrations();
    Celebrations(const Celebrations&) = delete;
    Celebrations& operator=(const Celebrations&) = delete;

    // "NewHighest" or "MaxReach".
    bool RoutineRunning(const std::string& name) const { return routines_.IsRunning(name); }

  private:
    engine::Routine NewHighestSequence(engine::Vec2 position, int value);
    engine::Routine MaxReachSequence(engine::Vec2 position);
    engine::Routine WaitForPopupsOrHoldThem(float holdSeconds);
    // The end both celebrations share: the phony tile flies to the top row and bursts there
    // under confetti; `flightTime` receives how long the flight takes.
    engine::Routine FlyPhonyToTop(CellLook& phony, float& flightTime);
    // The score panel shows the records once the flight is over.
    void ShowSequenceRecords(int bestTile, float delay);

    Board& board_;
    CellLooks& looks_;
    PopupPage& popups_;
    ScoresRegion& scores_;
    const engine::Clock& clock_;
    engine::RoutineRunner routines_;
    engine::Subscription newHighest_;
    engine::Subscription maxTile_;
    engine::Subscription newGame_;
};

}  // namespace tilerise
