/*
 * Passes each of the board's record calls to the loaded save, so the first one may read the file.
 * The setters change memory only, and nothing goes to the file's writer before Write.
 */
#include "state/SaveRecords.h"

#include "engine/Saturating.h"
#include "state/SaveManager.h"

namespace tilerise {

int SaveRecords::BestScore(GameBoardLevel level) const {
    return SaveManager::LoadedSave().GetBestScore(level);
}
void SaveRecords::SetBestScore(GameBoardLevel level, int score) {
    SaveManager::LoadedSave().SetBestScore(level, score);
}
int SaveRecords::BestTile(GameBoardLevel level) const {
    return SaveManager::LoadedSave().GetBestTile(level);
}
void SaveRecords::SetBestTile(GameBoardLevel level, int tile) {
    SaveManager::LoadedSave().SetBestTile(level, tile);
}
int SaveRecords::MaxCount(GameBoardLevel level) const {
    return SaveManager::LoadedSave().GetMaxCount(level);
}
void SaveRecords::SetMaxCount(GameBoardLevel level, int count) {
    SaveManager::LoadedSave().SetMaxCount(level, count);
}
// Saturating, so a count at the int maximum stays there instead of overflowing.
void SaveRecords::CountMaxTile() {
    int& count = SaveManager::LoadedSave().totalMaxCount;
    count = engine::SaturatingAdd(count, 1);
}
// Returns a copy: changing it leaves the save alone until SetStoredGame.
GameState SaveRecords::StoredGame() const {
    return SaveManager::LoadedSave().GameState;
}
void SaveRecords::SetStoredGame(const GameState& state) {
    SaveManager::LoadedSave().GameState = state;
}
void SaveRecords::Write() {
    SaveManager::SaveCurrentLoadedSave();
}

}  // namespace tilerise
