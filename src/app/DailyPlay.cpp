/*
 * Sets up the daily features on top of the game and joins them with callbacks. The constructor
 * makes the time controller in either case, but goes on to the bonus, the video boosters and their
 * button row only when the timer settings loaded. Boosters from the bonus and from videos reach
 * the stock through one shared function. The callbacks keep references to the services, so these
 * must outlive this object, and the save must be loaded and the popups built before it is made.
 */
#include "app/DailyPlay.h"

#include "board/Board.h"
#include "boosters/UpgradeControl.h"
#include "bridges/AdsModify.h"
#include "daily/TimeCtrl/TimeCtrlKeyScript.h"
#include "engine/Log.h"
#include "screens/DailyBonusRegion.h"
#include "screens/PausedRegion.h"
#include "screens/PopupPage.h"
#include "screens/SplashScreenUI.h"
#include "state/SaveManager.h"

namespace tilerise {

// Load's own error is passed on as it is; the file's name is put in front only for the second
// check, whose message lacks it.
std::optional<TimerData> DailyPlay::LoadTimerSettings(const std::filesystem::path& contentFolder,
                                                      std::string& error) {
    const std::filesystem::path file = contentFolder / "timers.json";
    std::optional<TimerData> data = TimerData::Load(file, error);
    if (!data) return std::nullopt;
    std::string missing;
    if (!TimeCtrlKeyScript::HasGameKeys(*data, missing)) {
        error = file.string() + ": " + missing;
        return std::nullopt;
    }
    return data;
}

DailyPlay::DailyPlay(const std::filesystem::path& contentFolder, const Services& services) {
    TimerData data;
    bool on = false;
    if (!contentFolder.empty()) {
        std::string error;
        if (std::optional<TimerData> loaded = LoadTimerSettings(contentFolder, error)) {
            data = std::move(*loaded);
            on = true;
        } else {
            engine::Log::Error(error + "; the daily features are off");
        }
    }
    // Made even when the features are off, then from an empty TimerData, so Timers() has an object
    // to return.
    timers_ = std::make_unique<TimeController>(data, services.preferences, services.wallClock,
                                               services.scheduler);
    // Leaves the bonus, the boosters and the row null, which their accessors report as switched
    // off.
    if (!on) return;

    UpgradeControl& upgrades = services.upgrades;
    // The capture refers to the UpgradeControl object itself, so copies of this function stay
    // valid after the constructor returns. Each call adds one booster.
    const BoosterReceiver receive = [&upgrades](UpgradeType type, bool visual) {
        switch (type) {
            case UpgradeType::PauseTime:
                upgrades.PlayerReceivePauseTime(1, visual);
                break;
            case UpgradeType::WildCard:
                upgrades.PlayerReceiveWildCard(1, visual);
                break;
            case UpgradeType::DeleteRow:
                upgrades.PlayerReceiveDeleteRow(1, visual);
                break;
            case UpgradeType::ChangeCard:
                upgrades.PlayerReceiveChangeCard(1, visual);
                break;
        }
    };
    bonus_ = std::make_unique<DailyBonus>(
        SaveManager::LoadedSave(), [] { return SaveManager::SaveCurrentLoadedSave(); },
        services.wallClock, *timers_, receive);
    // The popup page owns the region; this pointer is kept for the destructor's Disconnect.
    bonusRegion_ = services.popups.dailyBonusRegion.get();
    bonusRegion_->Connect(*bonus_, services.preferences, upgrades);
    if (engine::ObservableInt* doubles = bonus_->DoubleRefresh())
        services.splash.signBtn->Start(*doubles);

    Board& board = services.board;
    const DailyVideoBooster::Services video{
        [] { return AdsModify::IsAdsReady(); },
        [](const std::string& id, std::function<void()> complete) {
            AdsModify::ShowRewardVideo(id, std::move(complete));
        },
        [&board] { board.timerGoing = false; },
        receive,
    };
    // One index runs through this list and videoBoosters_, so both need the same length and order.
    const DailyVideoBooster::Kind* kinds[] = {
        &DailyVideoBooster::DailyBomb, &DailyVideoBooster::DailyWild,
        &DailyVideoBooster::DailyTimer, &DailyVideoBooster::DailyChange};
    PopupPage& popups = services.popups;
    for (std::size_t i = 0; i < videoBoosters_.size(); ++i) {
        videoBoosters_[i] = std::make_unique<DailyVideoBooster>(*kinds[i], *timers_, video);
        // The row sits in the pause popup: closing it resumes the game through the countdown.
        videoCompleted_[i] =
            videoBoosters_[i]->OnVideoCompleted.Subscribe([&popups] { popups.ClosePopup(true); });
        // Started after the subscription, so no completion can be missed.
        videoBoosters_[i]->Start();
    }
    // The row gets plain pointers to the boosters. It is declared after them in the class and is
    // therefore destroyed before them.
    freeBoosters_ = std::make_unique<FreeBoosterRow>(
        *popups.pausedRegion->cGroup,
        std::vector<DailyVideoBooster*>{videoBoosters_[0].get(), videoBoosters_[1].get(),
                                        videoBoosters_[2].get(), videoBoosters_[3].get()},
        *timers_, services.scheduler);
}

// This body runs before the members are destroyed, so the popup lets go of the bonus while it
// still exists.
DailyPlay::~DailyPlay() {
    // The popup outlives the rules it was connected to.
    if (bonusRegion_) bonusRegion_->Disconnect();
}

}  // namespace tilerise
