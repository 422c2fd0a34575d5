#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "GameRecord.h"
#include "SimArgs.h"
#include "app/InputScript.h"

namespace tilerise {
class Game;
}

namespace tilerise::sim {

// What a caller of RunSim may watch and keep (the balance tool, the soak, tests).
struct SimHooks {
    // After the game is set up, before the first frame.
    std::function<void(Game&)> started;
    // After every frame, or every run of frames at rest that a bot's game passes over in one go
    // (in which nothing but the clocks and the counts changes); returning false stops the run
    // there.
    std::function<bool(Game&)> afterFrame;
    // With a bot: the game's figures and every input it made.
    bots::GameRecord* record = nullptr;
    std::vector<InputEvent>* inputs = nullptr;
};

// Runs one scenario; returns the exit status (0, or 2 after one line on `err` when an
// argument or a file is bad).
int RunSim(const SimArgs& args, std::ostream& out, std::ostream& err,
           const SimHooks* hooks = nullptr);

}  // namespace tilerise::sim
