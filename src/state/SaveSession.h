#pragma once

#include <filesystem>

#include "engine/WallClock.h"
#include "state/GameSave.h"

namespace tilerise {

// The save of one data folder for as long as the object lives: it makes the folder the data
// folder and the clock the one new records take their creation moment from; the record loads
// on first use and, when the session ends, what was handed over is written and the record
// forgotten, as at the end of a process. The game owns one; a test that needs a save record
// without a game holds one.
//
// Sessions nest: a game started inside a test's session on the same folder shares its record,
// and only the outer session forgets it. An inner session on another folder starts from that
// folder's file and, as it ends, hands the outer session its folder and clock back.
class SaveSession {
  public:
    explicit SaveSession(const std::filesystem::path& dataFolder,
                         const engine::WallClock* clock = nullptr);
    ~SaveSession();
    SaveSession(const SaveSession&) = delete;
    SaveSession& operator=(const SaveSession&) = delete;

    GameSave& Save();
    // Writes and forgets the record so that the next use reads the file again, as the next
    // launch of the game does.
    void Restart();

  private:
    std::filesystem::path folder_;
    const engine::WallClock* clock_;
    SaveSession* outer_;
};

}  // namespace tilerise
