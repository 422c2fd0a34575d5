#pragma once

namespace tilerise {

// The level ladder. For now only the switch the board sets on pause and resume: progress is
// observed only while a game is being played.
class LevelsControl {
  public:
    enum class LevelReward {
        WildCard1x = 0,
        TimePause1x = 1,
        DeleteRow1x = 2,
        CurrentScoreDouble = 3,
        ChangeCard1x = 4,
    };

    static LevelsControl* Instance;

    LevelsControl();
    ~LevelsControl();
    LevelsControl(const LevelsControl&) = delete;
    LevelsControl& operator=(const LevelsControl&) = delete;

    bool ObserveGame = false;
};

}  // namespace tilerise
