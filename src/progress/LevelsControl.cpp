/*
 * Adds scored points to the loaded save and, at the frame's end, tests them against the current
 * rung. OnScoreChanged and OnNewGame both ask for an evaluation; a routine then runs
 * EvaluateState, which pays rewards, advances the saved level index and raises the events for
 * label, bar and popup. Score and index are read from the save record each time, so this object
 * keeps no copy of them. With an empty levelRequirements an evaluation raises nothing.
 */
#include "progress/LevelsControl.h"

#include <utility>

#include "board/Board.h"
#include "boosters/Reward.h"
#include "boosters/UpgradeControl.h"
#include "engine/Log.h"
#include "state/SaveManager.h"

namespace tilerise {

LevelsControl* LevelsControl::Instance = nullptr;

namespace {
// RewardFromName searches this list, so a reward left out of it would have a name that cannot be
// read back.
constexpr LevelsControl::LevelReward kRewards[] = {
    LevelsControl::LevelReward::WildCard1x, LevelsControl::LevelReward::TimePause1x,
    LevelsControl::LevelReward::DeleteRow1x, LevelsControl::LevelReward::CurrentScoreDouble,
    LevelsControl::LevelReward::ChangeCard1x};
}  // namespace

const char* LevelsControl::RewardName(LevelReward reward) {
    switch (reward) {
        case LevelReward::WildCard1x:
            return "WildCard1x";
        case LevelReward::TimePause1x:
            return "TimePause1x";
        case LevelReward::DeleteRow1x:
            return "DeleteRow1x";
        case LevelReward::CurrentScoreDouble:
            return "CurrentScoreDouble";
        case LevelReward::ChangeCard1x:
            return "ChangeCard1x";
    }
    return "WildCard1x";
}

std::optional<LevelsControl::LevelReward> LevelsControl::RewardFromName(std::string_view name) {
    for (LevelReward reward : kRewards)
        if (name == RewardName(reward)) return reward;
    return std::nullopt;
}

std::optional<UpgradeType> LevelsControl::BoosterOf(LevelReward reward) {
    switch (reward) {
        case LevelReward::WildCard1x:
            return UpgradeType::WildCard;
        case LevelReward::TimePause1x:
            return UpgradeType::PauseTime;
        case LevelReward::DeleteRow1x:
            return UpgradeType::DeleteRow;
        case LevelReward::ChangeCard1x:
            return UpgradeType::ChangeCard;
        case LevelReward::CurrentScoreDouble:
            break;
    }
    return std::nullopt;
}

LevelsControl::LevelReward LevelsControl::RewardOf(UpgradeType type) {
    switch (type) {
        case UpgradeType::PauseTime:
            return LevelReward::TimePause1x;
        case UpgradeType::WildCard:
            return LevelReward::WildCard1x;
        case UpgradeType::DeleteRow:
            return LevelReward::DeleteRow1x;
        case UpgradeType::ChangeCard:
            return LevelReward::ChangeCard1x;
    }
    return LevelReward::WildCard1x;
}

LevelsControl::LevelsControl(const Services& services)
    : board_(services.board), upgrades_(services.upgrades), routines_(services.scheduler) {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
    subscriptions_.push_back(Board::OnNewGame.Subscribe([this] { OnNewGame(); }));
    subscriptions_.push_back(
        Board::OnScoreChanged.Subscribe([this](int amount) { OnScoreChanged(amount); }));
}

LevelsControl::~LevelsControl() {
    // Subscriptions go first, so that no board event can start a routine on an object being
    // destroyed; then the waiting routine, which uses this object, is stopped.
    subscriptions_.clear();
    routines_.StopAll();
    if (Instance == this) Instance = nullptr;
}

void LevelsControl::OnScoreChanged(int amount) {
    if (!ObserveGame) return;
    SaveManager::LoadedSave().CurrentLevelScore += amount;
    OnPointsCounted.Raise(amount);
    AskEvaluation();
}

void LevelsControl::OnNewGame() {
    AskEvaluation();
}

void LevelsControl::AskEvaluation() {
    // The post-increment lets just the first request start a routine; later ones in the frame only
    // raise the count it works off.
    if (evaluationsDue_++ == 0) routines_.Start(EvaluateAtEndOfFrame());
}

engine::Routine LevelsControl::EvaluateAtEndOfFrame() {
    // Score changes made earlier in the frame are thus added up before the first look. The count
    // is zeroed before the looks run, so a request made during one of them starts a new routine
    // instead of being lost.
    co_await engine::EndOfFrame();
    // A look asked for while these are taken waits for the next frame's end.
    for (int due = std::exchange(evaluationsDue_, 0); due > 0; --due) EvaluateState();
}

void LevelsControl::EvaluateState() {
    GameSave& save = SaveManager::LoadedSave();
    int index = save.CurrentLevelIndex;
    if (!ValidIndex(index)) {
        // A player who finished the ladder still sees that from a game's first frame on.
        if (index >= 0 && !levelRequirements.empty()) {
            SetLevelDescription(index);
            OnLevelProgress.Raise(1.0f);
        }
        return;
    }
    // With targets 100 and 250 and a score of 120, rung 0 is met, the score drops to 0, the index
    // becomes 1 and the loop ends, as 0 is below 250. A next target of 0 would be completed in the
    // same call.
    while (CheckMeetRequirements(index)) {
        // Paid before the reset below, so any points the reward itself adds to the level score are
        // cleared too and cannot fill the next rung.
        const LevelReward reward = GiveReward(index);
        // Points beyond the target are not carried over.
        save.CurrentLevelScore = 0;
        SetLevelDescription(index + 1);
        save.CurrentLevelIndex = index + 1;
        // Score and index have both changed by now, so the stored record pairs the new level with
        // its zeroed score.
        SaveManager::SaveCurrentLoadedSave();
        board_.EnsurePaused(false);
        ++showTimes;
        OnLevelUp.Raise(reward);
        LevelCompleted.Raise(index);
        ++index;
    }
    if (ValidIndex(index)) {
        OnLevelProgress.Raise(CalculateLevelProgress());
        SetLevelDescription(index);
    } else {
        // The loop's last pass already reported the empty index to the label, so just the bar is
        // left to fill.
        OnLevelProgress.Raise(1.0f);
    }
}

float LevelsControl::CalculateLevelProgress() const {
    const int i = SaveManager::LoadedSave().CurrentLevelIndex;
    if (!ValidIndex(i)) {
        engine::Log::Error("Level index out of range!");
        return 0.0f;
    }
    const int target = levelRequirements[i].requiredScore;
    const int previous = i > 0 ? levelRequirements[i - 1].requiredScore : 0;
    if (previous == target) return 1.0f;
    // The casts keep the division from truncating: 50 points toward 200 give 0.25, not 0.
    return static_cast<float>(SaveManager::LoadedSave().CurrentLevelScore) /
           static_cast<float>(target);
}

bool LevelsControl::CheckMeetRequirements(int index) const {
    // The range test guards the array access and also ends the loop in EvaluateState once the
    // index passes the last rung.
    return ValidIndex(index) &&
           SaveManager::LoadedSave().CurrentLevelScore >= levelRequirements[index].requiredScore;
}

int LevelsControl::GetLevelTarget() const {
    const int i = SaveManager::LoadedSave().CurrentLevelIndex;
    if (!ValidIndex(i)) {
        engine::Log::Error("Level index out of range!");
        return 0;
    }
    return levelRequirements[i].requiredScore;
}

LevelsControl::LevelReward LevelsControl::GiveReward(int level) {
    if (!ValidIndex(level)) {
        engine::Log::Error("Level index out of range!");
        return LevelReward::WildCard1x;
    }
    const LevelReward reward = levelRequirements[level].reward;
    if (reward == LevelReward::CurrentScoreDouble)
        board_.DoubleScore();
    else if (const std::optional<UpgradeType> booster = BoosterOf(reward))
        GrantReward(upgrades_, *booster, 1, false);
    return reward;
}

void LevelsControl::SetLevelDescription(int index) {
    if (ValidIndex(index))
        OnLevelDescription.Raise(index);
    else
        OnLevelDescription.Raise(std::nullopt);
}

}  // namespace tilerise
