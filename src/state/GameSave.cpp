#include "state/GameSave.h"

namespace tilerise {

GameSave::JsonDateTime::JsonDateTime(std::chrono::system_clock::time_point) {}
GameSave::JsonDateTime::operator std::chrono::system_clock::time_point() const {
    return {};
}
GameSave::JsonDateTime GameSave::JsonDateTime::Now() {
    return {};
}

void GameSave::SetEasyBestTile(int value) {
    easyBestTile_ = value;
}
void GameSave::SetNormalBestTile(int value) {
    normalBestTile_ = value;
}
void GameSave::SetHardBestTile(int value) {
    hardBestTile_ = value;
}
void GameSave::SetChallengeBestTile(int value) {
    challengeBestTile_ = value;
}
void GameSave::SetPureChallengeBestTile(int value) {
    pureChallengeBestTile_ = value;
}
int GameSave::GetBestTile(GameBoardLevel) const {
    return 0;
}
void GameSave::SetBestTile(GameBoardLevel, int) {}
int GameSave::GetMaxCount(GameBoardLevel) const {
    return 0;
}
void GameSave::SetMaxCount(GameBoardLevel, int) {}
int GameSave::GetBestScore(GameBoardLevel) const {
    return 0;
}
void GameSave::SetBestScore(GameBoardLevel, int) {}
int GameSave::GetRewardScore(GameBoardLevel, int) {
    return 0;
}
void GameSave::SaveRewardScore(GameBoardLevel, int) {}

}  // namespace tilerise
