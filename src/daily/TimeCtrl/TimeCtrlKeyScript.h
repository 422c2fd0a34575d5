#pragma once

#include <string>

#include "daily/TimeCtrl/TimerData.h"

namespace tilerise {

// The time controller's keys that the game uses; data/timers.json must configure them all.
struct TimeCtrlKeyScript {
    // Above 0 while today's daily bonus is still to be claimed.
    static constexpr const char* DAILY_INT_SignRefresh = "SignRefresh";
    // Double claims of the daily bonus by video left today.
    static constexpr const char* DAILY_INT_DoubleRefresh = "DoubleRefresh";
    // Booster videos left today, one counter per booster.
    static constexpr const char* DAILY_INT_BombRefresh = "BombRefresh";
    static constexpr const char* DAILY_INT_WildRefresh = "WildRefresh";
    static constexpr const char* DAILY_INT_TimeRefresh = "TimeRefresh";
    static constexpr const char* DAILY_INT_ChangeRefresh = "ChangeRefresh";
    // Cool-downs after each booster video.
    static constexpr const char* COUNT_DOWN_DailyBombCD = "DailyBombCD";
    static constexpr const char* COUNT_DOWN_DailyCardCD = "DailyCardCD";
    static constexpr const char* COUNT_DOWN_DailyPauseCD = "DailyPauseCD";
    static constexpr const char* COUNT_DOWN_DailyChangeCD = "DailyChangeCD";

    // False with `error` naming the first key of the game that `data` lacks.
    static bool HasGameKeys(const TimerData& data, std::string& error);
};

}  // namespace tilerise
