#pragma once

#include <chrono>
#include <cstdint>

#include "board/GameState.h"
#include "engine/Event.h"

namespace tilerise {

// The save record: everything of the player's that outlives a run of the app. Member order is
// the order of the file. Other subsystems change the loaded record in place and then ask
// `SaveManager::SaveCurrentLoadedSave()` to write it.
class GameSave {
  public:
    // A point in time the file can hold: 100-nanosecond intervals since 1601-01-01 00:00 UTC.
    struct JsonDateTime {
        std::int64_t value = 0;

        JsonDateTime() = default;
        JsonDateTime(std::chrono::system_clock::time_point time);  // NOLINT: implicit by design
        operator std::chrono::system_clock::time_point() const;    // NOLINT: implicit by design

        bool operator==(const JsonDateTime&) const = default;
    };

    GameSave() = default;

    // A best tile moved on from 7 … 15: the reward popup of the next tile value is due.
    static inline engine::Event<int> OnRewardPopupDue;
    // Reward points were added at the end of a game (achievement "6" counts them).
    static inline engine::Event<int> OnRewardScoreSaved;

    // A new record holds the moment of its creation (`SaveManager::NewRecord` reads the wall
    // clock), so the first daily bonus is available at once; a bare `GameSave{}` holds 1601.
    JsonDateTime DailyBonusAvailableAt;
    int DailyBonusClaimedStreak = 0;
    bool InitialTutorialSeen = false;
    int DeleteRowLeft = 0;
    int WildCardLeft = 0;
    int TimeStopLeft = 0;
    int ChangeCardLeft = 0;

  private:
    // Stored as "_EasyBestTile" ... "_PureChallengeBestTile"; written only through the
    // best-tile properties below, which carry the reward-popup side effect.
    int easyBestTile_ = 0;
    int normalBestTile_ = 0;
    int hardBestTile_ = 0;
    int challengeBestTile_ = 0;
    int pureChallengeBestTile_ = 0;

  public:
    int EasyMaxCount = 0;
    int NormalMaxCount = 0;
    int HardMaxCount = 0;
    int ChallengeMaxCount = 0;
    int PureChallengeMaxCount = 0;
    int EasyBestScore = 0;
    int NormalBestScore = 0;
    int HardBestScore = 0;
    int ChallengeBestScore = 0;
    int PureChallengeBestScore = 0;
    int rewardScore = 0;
    int totalMaxCount = 0;
    int NormaltotalAds = 0;
    int HardtotalAds = 0;
    int ChallengetotalAds = 0;
    int CurrentLevelIndex = 0;
    int CurrentLevelScore = 0;
    tilerise::GameState GameState;
    bool SoundsOn = true;
    bool MusicOn = true;
    bool HapticOn = true;
    int language = 0;  // a `Local::Language`, English 0
    bool soundOff = false;
    bool musicOff = false;
    bool firstSession = false;
    int sessionCount = 0;
    int gameSubBootUpCount = 0;
    int gameOverCount = 0;
    bool rated = false;
    bool firstTutorial = false;
    bool firstGameSession = false;

    // Best-tile properties: a change away from a best tile of 7 to 15 makes the reward popup
    // of the next tile value due.
    int EasyBestTile() const { return easyBestTile_; }
    int NormalBestTile() const { return normalBestTile_; }
    int HardBestTile() const { return hardBestTile_; }
    int ChallengeBestTile() const { return challengeBestTile_; }
    int PureChallengeBestTile() const { return pureChallengeBestTile_; }
    void SetEasyBestTile(int value);
    void SetNormalBestTile(int value);
    void SetHardBestTile(int value);
    void SetChallengeBestTile(int value);
    void SetPureChallengeBestTile(int value);

    // Per-mode records; a level outside Easy ... PureChallenge reads 0 and writes nothing.
    int GetBestTile(GameBoardLevel level) const;
    void SetBestTile(GameBoardLevel level, int tile);
    int GetMaxCount(GameBoardLevel level) const;
    void SetMaxCount(GameBoardLevel level, int count);
    int GetBestScore(GameBoardLevel level) const;
    void SetBestScore(GameBoardLevel level, int score);

    // The reward share of a final score in that mode; changes nothing.
    static int GetRewardScore(GameBoardLevel level, int score);
    // Adds the reward share of `score` to `rewardScore` and reports the amount.
    void SaveRewardScore(GameBoardLevel level, int score);

    std::chrono::system_clock::time_point DailyBonusAvailableAtDT() const {
        return DailyBonusAvailableAt;
    }

    bool operator==(const GameSave&) const = default;

  private:
    friend class GameSaveJson;
};

}  // namespace tilerise
