/*
 * Switches a booster button on and off from two observed values and runs the click that earns the
 * booster. Start subscribes to the cool-down and the allowance, and both observers write the same
 * two flags, so the latest notification wins. OnClick pays the cost up front, and
 * VideoSuccessfully gives the reward.
 */
#include "daily/DailyVideoBooster.h"

#include <limits>
#include <utility>

#include "daily/TimeCtrl/TimeCtrlKeyScript.h"

namespace tilerise {

using Keys = TimeCtrlKeyScript;

const DailyVideoBooster::Kind DailyVideoBooster::DailyBomb = {
    "DailyBomb", Keys::DAILY_INT_BombRefresh, Keys::COUNT_DOWN_DailyBombCD, UpgradeType::DeleteRow};
const DailyVideoBooster::Kind DailyVideoBooster::DailyWild = {
    "DailyWild", Keys::DAILY_INT_WildRefresh, Keys::COUNT_DOWN_DailyCardCD, UpgradeType::WildCard};
const DailyVideoBooster::Kind DailyVideoBooster::DailyTimer = {
    "DailyTimer", Keys::DAILY_INT_TimeRefresh, Keys::COUNT_DOWN_DailyPauseCD,
    UpgradeType::PauseTime};
const DailyVideoBooster::Kind DailyVideoBooster::DailyChange = {
    "DailyChange", Keys::DAILY_INT_ChangeRefresh, Keys::COUNT_DOWN_DailyChangeCD,
    UpgradeType::ChangeCard};

// `kind` and `timers` are kept by reference and must outlive this object.
DailyVideoBooster::DailyVideoBooster(const Kind& kind, TimeController& timers, Services services)
    : kind_(kind),
      timers_(timers),
      services_(std::move(services)),
      allowance_(timers.GetIntDailyRefresh(kind.allowanceKey)),
      cooldown_(timers.GetCountdown(kind.cooldownKey)) {}

void DailyVideoBooster::Start() {
    // Without both values the button stays off.
    if (!allowance_ || !cooldown_) return;
    cooldownSubscription_ = cooldown_->Subscribe([this](float c) { CheckTime(c); });
    allowanceSubscription_ = allowance_->Subscribe([this](int c) { CheckTimer(c); });
}

void DailyVideoBooster::CheckTime(float c) {
    interactable.Set(c <= 0.0f);
    videoFx.Set(c <= 0.0f);
}

void DailyVideoBooster::CheckTimer(int c) {
    interactable.Set(c > 0);
    videoFx.Set(c > 0);
}

void DailyVideoBooster::OnClick() {
    // Checked before anything is spent, so a click with no video ready costs nothing.
    if (!allowance_ || !cooldown_ || !services_.isAdsReady()) return;
    if (allowance_->Value() > std::numeric_limits<int>::min())
        allowance_->Set(allowance_->Value() - 1);
    // Started after the allowance is lowered: CheckTimer turns the button on while some is left,
    // so in the reverse order it could undo what CheckTime had set.
    timers_.StartCountdown(kind_.cooldownKey, false);
    services_.stopRowTimer();
    services_.showRewardVideo(VideoId, [this] { VideoSuccessfully(); });
}

void DailyVideoBooster::VideoSuccessfully() {
    OnVideoCompleted.Raise();
    services_.receiveBooster(kind_.booster, true);
}

}  // namespace tilerise
