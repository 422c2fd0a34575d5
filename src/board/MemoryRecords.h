/*
 * Keeps the records in plain members, so nothing outlasts the object. Best score, best tile and
 * max count are held separately for each mode and reached through Of, while the stored game and
 * the total are shared by all modes. Setters overwrite without comparing, so a caller that wants a
 * maximum must check first.
 */
#pragma once

#include <array>

#include "board/BoardRecords.h"
#include "engine/Saturating.h"

namespace tilerise {

// Records that last as long as the object: a board on its own, without a save record.
class MemoryRecords final : public BoardRecords {
  public:
    int BestScore(GameBoardLevel level) const override { return Of(level).bestScore; }
    void SetBestScore(GameBoardLevel level, int score) override { Of(level).bestScore = score; }
    int BestTile(GameBoardLevel level) const override { return Of(level).bestTile; }
    void SetBestTile(GameBoardLevel level, int tile) override { Of(level).bestTile = tile; }
    int MaxCount(GameBoardLevel level) const override { return Of(level).maxCount; }
    void SetMaxCount(GameBoardLevel level, int count) override { Of(level).maxCount = count; }
    void CountMaxTile() override { totalMaxCount = engine::SaturatingAdd(totalMaxCount, 1); }
    GameState StoredGame() const override { return storedGame; }
    void SetStoredGame(const GameState& state) override { storedGame = state; }
    // Nothing is written anywhere; the calls are only counted.
    void Write() override { ++writes; }

    int totalMaxCount = 0;
    int writes = 0;
    GameState storedGame;

  private:
    struct Mode {
        int bestScore = 0;
        int bestTile = 0;
        int maxCount = 0;
    };
    // The remainder keeps the index inside the array for any enum value: 7 would share the entry
    // of mode 2.
    Mode& Of(GameBoardLevel level) { return modes_[static_cast<std::size_t>(level) % 5]; }
    const Mode& Of(GameBoardLevel level) const {
        return modes_[static_cast<std::size_t>(level) % 5];
    }
    std::array<Mode, 5> modes_{};
};

}  // namespace tilerise
