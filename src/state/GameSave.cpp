/*
 * Implements the save record's behaviour: time conversion, access by game mode, and reward points.
 * The best-tile setters go through WriteBestTile, which may raise the popup event, while counts
 * and scores are plain fields found through pointer helpers. Setters store what they are given
 * without comparing it with the old record, so the caller decides whether a value is better.
 * Nothing here writes to disk.
 */
#include "state/GameSave.h"

#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Saturating.h"

namespace tilerise {
namespace {
// 100-nanosecond intervals between 1601-01-01 and 1970-01-01, both UTC.
constexpr std::int64_t kFileTimeAtUnixEpoch = 116444736000000000LL;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The event carries the old tile plus one, not the new value: going from 9 to 12 raises 10. It is
// raised before the field changes, so a handler that reads the record still sees the old tile.
// Writing the same value again raises nothing.
void WriteBestTile(int& field, int value) {
    const int old = field;
    if (value != old && old >= 7 && old <= 15) GameSave::OnRewardPopupDue.Raise(old + 1);
    field = value;
}
}  // namespace

GameSave::JsonDateTime::JsonDateTime(std::chrono::system_clock::time_point time) {
    // floor rounds toward the past on both sides of 1970, where a plain cast would round earlier
    // times forward.
    const auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    value = ticks + kFileTimeAtUnixEpoch;
}

GameSave::JsonDateTime::operator std::chrono::system_clock::time_point() const {
    using TimePoint = std::chrono::system_clock::time_point;
    // A stored value can lie far outside what the clock can hold; such a time saturates.
    constexpr auto kMinTicks = std::chrono::floor<Ticks>(TimePoint::min().time_since_epoch());
    constexpr auto kMaxTicks = std::chrono::floor<Ticks>(TimePoint::max().time_since_epoch());
    // floor may land just before the earliest time the clock can hold, so the limit is moved one
    // tick up.
    const auto lowest = kMinTicks.count() + 1 + kFileTimeAtUnixEpoch;
    // Where the clock's range is as wide as the tick count, adding the epoch offset would
    // overflow, so the largest integer becomes the limit.
    const auto highest =
        kMaxTicks.count() > std::numeric_limits<std::int64_t>::max() - kFileTimeAtUnixEpoch
            ? std::numeric_limits<std::int64_t>::max()
            : kMaxTicks.count() + kFileTimeAtUnixEpoch;
    // On a clock that counts 64-bit nanoseconds the range begins in 1677, so a default value of 0,
    // the year 1601, comes back as TimePoint::min().
    if (value <= lowest) return TimePoint::min();
    if (value >= highest) return TimePoint::max();
    // The limits above keep both the subtraction and the cast from overflowing.
    return TimePoint(
        std::chrono::duration_cast<TimePoint::duration>(Ticks(value - kFileTimeAtUnixEpoch)));
}

void GameSave::SetEasyBestTile(int value) {
    engine::Log::Info("EasyBestTile " + std::to_string(easyBestTile_) + " -> " +
                      std::to_string(value));
    WriteBestTile(easyBestTile_, value);
}
void GameSave::SetNormalBestTile(int value) {
    WriteBestTile(normalBestTile_, value);
}
void GameSave::SetHardBestTile(int value) {
    WriteBestTile(hardBestTile_, value);
}
void GameSave::SetChallengeBestTile(int value) {
    WriteBestTile(challengeBestTile_, value);
}
void GameSave::SetPureChallengeBestTile(int value) {
    WriteBestTile(pureChallengeBestTile_, value);
}

int GameSave::GetBestTile(GameBoardLevel level) const {
    switch (level) {
        case GameBoardLevel::Easy:
            return EasyBestTile();
        case GameBoardLevel::Normal:
            return NormalBestTile();
        case GameBoardLevel::Hard:
            return HardBestTile();
        case GameBoardLevel::Challenge:
            return ChallengeBestTile();
        case GameBoardLevel::PureChallenge:
            return PureChallengeBestTile();
    }
    // Reached when the level was cast from a number that names no mode.
    return 0;
}

// Goes through the setters rather than the fields, so a change made by mode can raise the reward
// popup as well.
void GameSave::SetBestTile(GameBoardLevel level, int tile) {
    switch (level) {
        case GameBoardLevel::Easy:
            SetEasyBestTile(tile);
            break;
        case GameBoardLevel::Normal:
            SetNormalBestTile(tile);
            break;
        case GameBoardLevel::Hard:
            SetHardBestTile(tile);
            break;
        case GameBoardLevel::Challenge:
            SetChallengeBestTile(tile);
            break;
        case GameBoardLevel::PureChallenge:
            SetPureChallengeBestTile(tile);
            break;
    }
}

namespace {
// Finds the field for a mode once for both reading and writing: a const record yields a const
// int*, a mutable one an int*. A level that names no mode yields null, which the callers must
// check.
template <class Save>
auto* MaxCountOf(Save& save, GameBoardLevel level) {
    switch (level) {
        case GameBoardLevel::Easy:
            return &save.EasyMaxCount;
        case GameBoardLevel::Normal:
            return &save.NormalMaxCount;
        case GameBoardLevel::Hard:
            return &save.HardMaxCount;
        case GameBoardLevel::Challenge:
            return &save.ChallengeMaxCount;
        case GameBoardLevel::PureChallenge:
            return &save.PureChallengeMaxCount;
    }
    // The cast gives null the same pointer type as the other returns, which the deduced return
    // type needs.
    return static_cast<decltype(&save.EasyMaxCount)>(nullptr);
}

// Same scheme as MaxCountOf, for the best scores.
template <class Save>
auto* BestScoreOf(Save& save, GameBoardLevel level) {
    switch (level) {
        case GameBoardLevel::Easy:
            return &save.EasyBestScore;
        case GameBoardLevel::Normal:
            return &save.NormalBestScore;
        case GameBoardLevel::Hard:
            return &save.HardBestScore;
        case GameBoardLevel::Challenge:
            return &save.ChallengeBestScore;
        case GameBoardLevel::PureChallenge:
            return &save.PureChallengeBestScore;
    }
    return static_cast<decltype(&save.EasyBestScore)>(nullptr);
}
}  // namespace

int GameSave::GetMaxCount(GameBoardLevel level) const {
    const int* field = MaxCountOf(*this, level);
    return field ? *field : 0;
}
void GameSave::SetMaxCount(GameBoardLevel level, int count) {
    if (int* field = MaxCountOf(*this, level)) *field = count;
}
int GameSave::GetBestScore(GameBoardLevel level) const {
    const int* field = BestScoreOf(*this, level);
    return field ? *field : 0;
}
void GameSave::SetBestScore(GameBoardLevel level, int score) {
    if (int* field = BestScoreOf(*this, level)) *field = score;
}

// Whole-number division drops the remainder: a score of 250 gives 12 on Easy, 25 on Normal, 50 on
// Hard and 250 in both challenge modes, while 19 on Easy gives 0.
int GameSave::GetRewardScore(GameBoardLevel level, int score) {
    switch (level) {
        case GameBoardLevel::Easy:
            return score / 20;
        case GameBoardLevel::Normal:
            return score / 10;
        case GameBoardLevel::Hard:
            return score / 5;
        case GameBoardLevel::Challenge:
        case GameBoardLevel::PureChallenge:
            return score;
    }
    return 0;
}

void GameSave::SaveRewardScore(GameBoardLevel level, int score) {
    const int amount = GetRewardScore(level, score);
    // The total stops at the integer limit instead of wrapping around.
    rewardScore = engine::SaturatingAdd(rewardScore, amount);
    // Raised after the total is updated, and also when the share is 0. It reports the computed
    // share, even if the total could not take all of it.
    OnRewardScoreSaved.Raise(amount);
}

}  // namespace tilerise
