#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace tilerise {
class Game;
}

namespace tilerise::soak {

// The rules' promises, checked after every frame of a game: values from 0 to 16, every tile in
// one place, no tile resting over an empty place, joints on both tiles, a score that only goes
// down at a new game, and a save file that loads after every write with records that never go
// down. The first broken promise is kept as a sentence.
class FrameChecks {
  public:
    explicit FrameChecks(Game& game);
    ~FrameChecks();
    FrameChecks(const FrameChecks&) = delete;
    FrameChecks& operator=(const FrameChecks&) = delete;

    // Checks the frame that just ran; false once a promise is broken.
    bool AfterFrame();
    const std::string& Fault() const { return fault_; }

  private:
    void Fail(std::string what);
    void CheckTiles();
    void CheckFloating();
    void CheckScore();
    void CheckSaveFile();

    Game& game_;
    std::string fault_;
    std::vector<engine::Subscription> subscriptions_;
    bool newGame_ = false;
    int lastScore_ = 0;
    // Since when the board has shown a tile resting over an empty place (-1: it does not).
    double floatingSince_ = -1.0;
    // The save file as last seen: its identity, so a write is noticed, and its records.
    std::uint64_t saveInode_ = 0;
    std::int64_t saveChanged_ = 0;
    std::vector<int> records_;
};

}  // namespace tilerise::soak
