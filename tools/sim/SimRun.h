#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "GameRecord.h"
#include "SimArgs.h"
#include "app/InputScript.h"

namespace tilerise {
class Game;
struct GameContent;
}  // namespace tilerise

namespace tilerise::sim {

// What a caller of RunSim may watch and keep (the balance tool, the soak, tests).
struct SimHooks {
    // After the game is set up, before the first frame.
    std::function<void(Game&)> started;
    // After every frame, or every run of frames at rest that a bot's game passes over in one go
    // (in which nothing but the clocks and the counts changes); returning false stops the run
    // there.
    std::function<bool(Game&)> afterFrame;
    // The run looks at the files of its throwaway data folder as they are written, so each
    // save goes to the disk as it comes instead of waiting for a flush point.
    bool watchesWrites = false;
    // With a bot: the game's figures and every input it made.
    bots::GameRecord* record = nullptr;
    std::vector<InputEvent>* inputs = nullptr;
    // The content folder's files read beforehand, for a caller that runs game after game.
    std::shared_ptr<const GameContent> content;
    // Where a run without a data folder makes its throwaway one; empty: the system's folder in
    // memory, or its temporary folder when it has none.
    std::filesystem::path scratchFolder;
    // The caller ends the process as soon as the run returns, running no destructors
    // (tilerise-sim's main). A run with a throwaway data folder then leaves its game standing
    // once everything is written out: tearing it down would only free memory the system takes
    // back and flush to the folder that is removed anyway.
    bool processEnds = false;
};

// The folder the runs read the game's content from: TILERISE_CONTENT_DIR, or the one built in.
std::filesystem::path ContentFolder();

// Runs one scenario; returns the exit status (0, or 2 after one line on `err` when an
// argument or a file is bad).
int RunSim(const SimArgs& args, std::ostream& out, std::ostream& err,
           const SimHooks* hooks = nullptr);

}  // namespace tilerise::sim
