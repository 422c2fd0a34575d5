#pragma once

#include "board/BoardRecords.h"

namespace tilerise {

// The board's records and stored game as the loaded save record keeps them; a write is the
// whole save file.
class SaveRecords final : public BoardRecords {
  public:
    int BestScore(GameBoardLevel level) const override;
    void SetBestScore(GameBoardLevel level, int score) override;
    int BestTile(GameBoardLevel level) const override;
    void SetBestTile(GameBoardLevel level, int tile) override;
    int MaxCount(GameBoardLevel level) const override;
    void SetMaxCount(GameBoardLevel level, int count) override;
    void CountMaxTile() override;
    GameState StoredGame() const override;
    void SetStoredGame(const GameState& state) override;
    void Write() override;
};

}  // namespace tilerise
