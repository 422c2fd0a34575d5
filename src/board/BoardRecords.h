#pragma once

#include "board/GameBoardLevel.h"
#include "board/GameState.h"

namespace tilerise {

// What the board keeps beyond one game: the records of each mode and the game in progress.
// The save record keeps them for the player (state/SaveRecords); a board on its own (rules
// tests, benchmarks) keeps them in memory (MemoryRecords).
class BoardRecords {
  public:
    virtual ~BoardRecords() = default;

    virtual int BestScore(GameBoardLevel level) const = 0;
    virtual void SetBestScore(GameBoardLevel level, int score) = 0;
    virtual int BestTile(GameBoardLevel level) const = 0;
    virtual void SetBestTile(GameBoardLevel level, int tile) = 0;
    virtual int MaxCount(GameBoardLevel level) const = 0;
    virtual void SetMaxCount(GameBoardLevel level, int count) = 0;
    // One more 16 made, in any mode.
    virtual void CountMaxTile() = 0;

    // The game the launch rebuilds.
    virtual GameState StoredGame() const = 0;
    virtual void SetStoredGame(const GameState& state) = 0;
    // Makes everything above last (the save file's write-through).
    virtual void Write() = 0;
};

}  // namespace tilerise
