/*
 * Checks that a loaded configuration has an entry for each integer and countdown key listed here,
 * and stops at the first gap.
 */
#include "daily/TimeCtrl/TimeCtrlKeyScript.h"

namespace tilerise {

// Integer keys are checked before countdowns, so with several lacking, `error` names the earliest
// in that order; on success it is left untouched.
bool TimeCtrlKeyScript::HasGameKeys(const TimerData& data, std::string& error) {
    for (const char* key :
         {DAILY_INT_SignRefresh, DAILY_INT_DoubleRefresh, DAILY_INT_BombRefresh,
          DAILY_INT_WildRefresh, DAILY_INT_TimeRefresh, DAILY_INT_ChangeRefresh}) {
        if (!data.FindInt(key)) {
            error =
                std::string("intDailyRefreshes: the game needs an entry with key '") + key + "'";
            return false;
        }
    }
    for (const char* key : {COUNT_DOWN_DailyBombCD, COUNT_DOWN_DailyCardCD, COUNT_DOWN_DailyPauseCD,
                            COUNT_DOWN_DailyChangeCD}) {
        if (!data.FindCountdown(key)) {
            error = std::string("countdowns: the game needs an entry with key '") + key + "'";
            return false;
        }
    }
    return true;
}

}  // namespace tilerise
