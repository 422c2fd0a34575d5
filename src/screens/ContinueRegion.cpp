/*
 * Offers a revive against a countdown routine that drives a slider, a number and a haptic tick.
 * SetUp starts the countdown afresh, and each way out of the offer stops it first. Running out or
 * cancelling leads to the game over region, while a completed video continues the board and closes
 * the popup. The board and the popup page are reached through their global instances and skipped
 * when absent.
 */
#include "screens/ContinueRegion.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "bridges/AdsModify.h"
#include "presentation/HapticBridge.h"
#include "presentation/Local.h"
#include "screens/PopupPage.h"

namespace tilerise {

namespace {
constexpr float OfferSeconds = 5.0f;

int SecondsShown(float remaining) {
    // Rounding up keeps a digit on show until its second is used up: 4.2 shows 5, and 0 appears
    // only when no time is left. The lower bound covers a last frame that overshoots below zero.
    return std::max(0, static_cast<int>(std::ceil(remaining)));
}
}  // namespace

ContinueRegion::ContinueRegion(engine::ui::Node& page, engine::RoutineScheduler& scheduler)
    : PopupPageRegion(page, "ContinueRegion"), routines_(scheduler) {
    auto& card = Card();
    continueText = &parts.Caption(card, "ContinueRegion.continueText", {0, 860, 900, 120},
                                  "KEEP PLAYING?", 80.0f);
    continueText->bold = true;
    sliderSecondLabel =
        &parts.Text(card, "ContinueRegion.sliderSecondLabel", {0, 640, 900, 180}, 140.0f);
    sliderSecondLabel->bold = true;
    continueSlider =
        &parts.Bar(card, "ContinueRegion.continueSlider", {120, 570, 660, 40}, ScreenStyle::Button);
    continueSlider->SetValue(1.0f);
    auto& watch = parts.Button(card, "ContinueRegion.ContinueWatchBTN_OnClick",
                               {150, 300, 600, 160}, "", [this] { ContinueWatchBTN_OnClick(); });
    watchAVideoText = &parts.Text(watch, "ContinueRegion.watchAVideoText", {0, 0, 600, 160}, 60.0f,
                                  ScreenStyle::ButtonText);
    watchAVideoText->bold = true;
    auto& cancel = parts.Button(
        card, "ContinueRegion.ContinueCancelBTN_OnClick", {250, 110, 400, 120}, "",
        [this] { ContinueCancelBTN_OnClick(); }, ScreenStyle::SecondaryButton);
    closeText = &parts.Caption(cancel, "ContinueRegion.closeText", {0, 0, 400, 120}, "NO, THANKS",
                               48.0f, ScreenStyle::ButtonText);
}

void ContinueRegion::SetUp() {
    watchAVideoText->text = Local::Localize("CONTINUE");
    // Without this a reopened offer could have two countdowns running at once, each writing to the
    // same slider and label.
    StopCountdown();
    routines_.Start(DoContinue(), "DoContinue");
}

void ContinueRegion::ShowRemaining(float remaining) {
    continueSlider->SetValue(remaining / OfferSeconds);
    // The fixed leading zero works because the offer starts at 5, so the number has a single
    // digit.
    sliderSecondLabel->text = "0" + std::to_string(SecondsShown(remaining));
}

engine::Routine ContinueRegion::DoContinue() {
    float remaining = OfferSeconds;
    ShowRemaining(remaining);
    while (remaining > 0.0f) {
        co_await engine::EndOfFrame();
        const int before = SecondsShown(remaining);
        remaining -= routines_.GetClock().DeltaTime();
        // Ticks only when the displayed digit changes. Going from 4.01 to 3.99 turns 5 into 4 and
        // ticks; going from 5.0 to 4.98 still shows 5 and does not.
        if (SecondsShown(remaining) != before) HapticBridge::Trigger(HapticMoment::ClockTick);
        ShowRemaining(remaining);
    }
    // One more frame lets the zero be seen before the popup changes.
    co_await engine::EndOfFrame();
    gameOver = true;
    // The count is reset before the ad is requested, so the next ad has to wait until the count
    // passes 1 again.
    if (Board::Instance && Board::Instance->playTimes() > 1) {
        Board::Instance->setPlayTimes(0);
        AdsModify::ShowFullVideoOrInterstitial();
    }
    if (PopupPage::Instance) PopupPage::Instance->ShowGameOverRegion();
}

void ContinueRegion::ContinueWatchBTN_OnClick() {
    // Stopped before the video starts, so the countdown cannot reach game over while the video
    // plays.
    StopCountdown();
    if (!AdsModify::IsAdsReady()) return;
    AdsModify::ShowRewardVideo("revive", [this] { WatchVideoSuccessfully(); });
}

void ContinueRegion::WatchVideoSuccessfully() {
    gameOver = false;
    StopCountdown();
    if (Board::Instance) Board::Instance->PlayerActivatedContinue();
    if (PopupPage::Instance) PopupPage::Instance->ClosePopup(true);
}

void ContinueRegion::ContinueCancelBTN_OnClick() {
    StopCountdown();
    if (PopupPage::Instance) PopupPage::Instance->ShowGameOverRegion();
}

}  // namespace tilerise
