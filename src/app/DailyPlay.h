#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "daily/DailyBonus.h"
#include "daily/DailyVideoBooster.h"
#include "daily/TimeCtrl/TimeController.h"
#include "daily/TimeCtrl/TimerData.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"
#include "screens/FreeBoosterRow.h"

namespace tilerise {

class Board;
class PopupPage;
class SplashScreenUI;
class DailyBonusRegion;
class UpgradeControl;

// The daily features as the game runs them: the time controller over the wall clock and the
// preference store, the daily bonus on the loaded save record with its popup and the start
// screen's sign-in button, and the four video boosters, each wired to the ads, the board's row
// timer, the booster stock and the popup page, with their buttons in the pause popup.
class DailyPlay {
  public:
    struct Services {
        const engine::WallClock& wallClock;
        engine::PreferenceStore& preferences;
        engine::RoutineScheduler& scheduler;
        UpgradeControl& upgrades;
        Board& board;
        PopupPage& popups;
        SplashScreenUI& splash;
    };

    // Reads data/timers.json from the content folder. Without a folder the daily features
    // are off; a bad file is logged and leaves them off too.
    DailyPlay(const std::filesystem::path& contentFolder, const Services& services);
    ~DailyPlay();
    DailyPlay(const DailyPlay&) = delete;
    DailyPlay& operator=(const DailyPlay&) = delete;

    // Reads and validates data/timers.json, which must configure every key the game uses;
    // nullopt with `error` naming the file, the entry and the field.
    static std::optional<TimerData> LoadTimerSettings(const std::filesystem::path& contentFolder,
                                                      std::string& error);

    TimeController& Timers() { return *timers_; }
    // Null while the daily features are off (no usable timer file).
    DailyBonus* Bonus() { return bonus_.get(); }
    // DailyBomb, DailyWild, DailyTimer, DailyChange; null while the daily features are off.
    std::array<std::unique_ptr<DailyVideoBooster>, 4>& VideoBoosters() { return videoBoosters_; }
    // Their buttons under the pause popup; null while the daily features are off.
    FreeBoosterRow* FreeBoosters() { return freeBoosters_.get(); }

  private:
    std::unique_ptr<TimeController> timers_;
    std::unique_ptr<DailyBonus> bonus_;
    std::array<std::unique_ptr<DailyVideoBooster>, 4> videoBoosters_;
    std::array<engine::Subscription, 4> videoCompleted_;
    DailyBonusRegion* bonusRegion_ = nullptr;
    std::unique_ptr<FreeBoosterRow> freeBoosters_;
};

}  // namespace tilerise
