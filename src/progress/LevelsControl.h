#pragma once

#include <optional>
#include <string>
#include <vector>

#include "boosters/UpgradeType.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace tilerise {

class Board;
class UpgradeControl;

// The level ladder: points scored while a game runs fill the current rung; a full rung pays
// its reward, moves the player up one level and asks for the level-up popup. The position
// lives in the save record; the rungs come from data/levels.json. What the HUD and the popups
// show follows its events.
class LevelsControl {
  public:
    enum class LevelReward {
        WildCard1x = 0,
        TimePause1x = 1,
        DeleteRow1x = 2,
        CurrentScoreDouble = 3,
        ChangeCard1x = 4,
    };
    // One rung of the ladder.
    struct LevelRequirement {
        // A designer's note; nothing shows it.
        std::string description;
        int requiredScore = 0;
        LevelReward reward = LevelReward::WildCard1x;

        bool operator==(const LevelRequirement&) const = default;
    };

    // "WildCard1x", ... as data files spell them; none for any other text.
    static const char* RewardName(LevelReward reward);
    static std::optional<LevelReward> RewardFromName(std::string_view name);
    // The booster a reward adds (none for CurrentScoreDouble), and the reward of one booster.
    static std::optional<UpgradeType> BoosterOf(LevelReward reward);
    static LevelReward RewardOf(UpgradeType type);

    struct Services {
        Board& board;
        UpgradeControl& upgrades;
        engine::RoutineScheduler& scheduler;
    };

    static LevelsControl* Instance;
    // A rung was completed: its index. Raised after each level-up.
    static inline engine::Event<int> LevelCompleted;

    // Subscribes to the board's new-game and score events; a second ladder logs the fixed
    // error and stays inert.
    explicit LevelsControl(const Services& services);
    ~LevelsControl();
    LevelsControl(const LevelsControl&) = delete;
    LevelsControl& operator=(const LevelsControl&) = delete;

    // --- what the ladder reports -----------------------------------------------------------
    // Points counted toward the ladder (daily mission 1 counts them too).
    engine::Event<int> OnPointsCounted;
    // A rung was completed and the board paused: the level-up popup for its reward is due.
    engine::Event<std::optional<LevelReward>> OnLevelUp;
    // The level label: the level of that rung index, or, with none, every rung is done.
    engine::Event<std::optional<int>> OnLevelDescription;
    // The progress bar's share of the current rung (not clamped).
    engine::Event<float> OnLevelProgress;

    // --- the board's events ----------------------------------------------------------------
    void OnScoreChanged(int amount);
    void OnNewGame();

    // --- queries and steps -----------------------------------------------------------------
    float CalculateLevelProgress() const;
    bool CheckMeetRequirements(int index) const;
    int GetLevelTarget() const;
    LevelReward GiveReward(int level);
    void SetLevelDescription(int index);
    const std::vector<LevelRequirement>& LevelReqs() const { return levelRequirements; }
    bool ValidIndex(int index) const {
        return index >= 0 && index < static_cast<int>(levelRequirements.size());
    }

    std::vector<LevelRequirement> levelRequirements;
    // Points count only while set: the board sets it on resume and clears it on pause.
    bool ObserveGame = false;
    // Level-up popups since the video offer last showed; not saved.
    int showTimes = 0;

  private:
    // Every look asked for in a frame waits for the frame's end in one routine, and they are
    // taken there one after another, in the order asked.
    void AskEvaluation();
    engine::Routine EvaluateAtEndOfFrame();
    void EvaluateState();

    Board& board_;
    UpgradeControl& upgrades_;
    engine::RoutineRunner routines_;
    // Looks asked for that wait for the frame's end.
    int evaluationsDue_ = 0;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace tilerise
