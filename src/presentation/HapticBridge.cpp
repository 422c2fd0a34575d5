/*
 * Routes haptic moments from static calls to the one registered bridge, which counts them and
 * passes them to an output if one is set. Most calls go straight through Trigger; CombinedInCoors
 * first consults the list of recent merges to detect a quick second merge in the same column, and
 * may play two moments. Both paths check Enabled before touching the instance, so moments raised
 * while haptics are off are neither counted nor remembered for a streak.
 */
#include "presentation/HapticBridge.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "state/SaveManager.h"

namespace tilerise {

HapticBridge* HapticBridge::Instance = nullptr;

const char* HapticMomentName(HapticMoment moment) {
    switch (moment) {
        case HapticMoment::CombinedInCoors:
            return "CombinedInCoors";
        case HapticMoment::UpgradeAttempt:
            return "UpgradeAttempt";
        case HapticMoment::UpgradeActivated:
            return "UpgradeActivated";
        case HapticMoment::ClockTick:
            return "ClockTick";
        case HapticMoment::GameTimerTick:
            return "GameTimerTick";
        case HapticMoment::ReceiveBoost:
            return "ReceiveBoost";
        case HapticMoment::Reached16:
            return "Reached16";
        case HapticMoment::CurrentHeighestChanged:
            return "CurrentHeighestChanged";
        case HapticMoment::CellSparkleEffect:
            return "CellSparkleEffect";
        case HapticMoment::ConfettiCannon:
            return "ConfettiCannon";
        case HapticMoment::PopupAppear:
            return "PopupAppear";
        case HapticMoment::AfterPauseCountdown:
            return "AfterPauseCountdown";
        case HapticMoment::PressedPlay:
            return "PressedPlay";
        case HapticMoment::SplashAnimation16Appears:
            return "SplashAnimation16Appears";
        case HapticMoment::CompletedLevel:
            return "CompletedLevel";
        case HapticMoment::ButtonClick:
            return "ButtonClick";
        case HapticMoment::CombinedStreak:
            return "CombinedStreak";
        case HapticMoment::Count:
            break;
    }
    // Reached for Count, which marks the end of the list and has no name.
    return "";
}

HapticBridge::HapticBridge() {
    if (Instance) {
        // A second bridge logs an error and stays unregistered; static calls keep going to the
        // first.
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

HapticBridge::HapticBridge(const engine::Clock& clock) : HapticBridge() {
    clock_ = &clock;
}

HapticBridge::~HapticBridge() {
    // The check keeps an unregistered bridge from clearing the pointer to the registered one.
    if (Instance == this) Instance = nullptr;
}

bool HapticBridge::Enabled() {
    // The switch is read at every moment, so a change in the save applies from the next one. The
    // null check comes first, so without a bridge the save is not consulted.
    return Instance && SaveManager::LoadedSave().HapticOn;
}

double HapticBridge::Now() const {
    return clock_ ? clock_->Time() : 0.0;
}

void HapticBridge::Trigger(HapticMoment moment) {
    if (Enabled()) Instance->Play(moment);
}

void HapticBridge::Play(HapticMoment moment) {
    // Counted even without an output. Count must not be passed in: the array has exactly that many
    // slots, so it would index one past the end.
    ++counts_[static_cast<int>(moment)];
    if (output_) output_->Play(moment);
}

void HapticBridge::CombinedInCoors(engine::Vec2i position, int) {
    if (!Enabled()) return;
    double now = Instance->Now();
    auto& list = Instance->combinations;
    // Expired merges go before the search, so a match found below is always recent enough to
    // continue a streak.
    std::erase_if(
        list, [now](const Combination& c) { return now - c.CombinationTime > validStreakDelay; });
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const Combination& c) { return c.Column == position.x; });
    // With streakToVibrate at 1, a merge in column 2 at 1.00 seconds is stored with streak 1.
    // Another at 1.10 finds it, removes it and plays CombinedStreak; a third at 1.20 finds nothing
    // and is stored as a new start.
    if (found == list.end()) {
        list.push_back({position.x, now, 1});
    } else if (found->Streak < streakToVibrate) {
        ++found->Streak;
        found->CombinationTime = now;
    } else {
        // The streak is complete; the next merge in this column starts a new one.
        list.erase(found);
        Instance->Play(HapticMoment::CombinedStreak);
    }
    // The ordinary pulse is played for each merge, so a completed streak gives CombinedStreak
    // first and then this one.
    Instance->Play(HapticMoment::CombinedInCoors);
}

void HapticBridge::UpgradeAttempt() {
    Trigger(HapticMoment::UpgradeAttempt);
}
void HapticBridge::UpgradeActivated() {
    Trigger(HapticMoment::UpgradeActivated);
}
void HapticBridge::ClockTick() {
    Trigger(HapticMoment::ClockTick);
}
void HapticBridge::GameTimerTick() {
    Trigger(HapticMoment::GameTimerTick);
}
void HapticBridge::ReceiveBoost() {
    Trigger(HapticMoment::ReceiveBoost);
}
void HapticBridge::Reached16() {
    Trigger(HapticMoment::Reached16);
}
void HapticBridge::CurrentHeighestChanged() {
    Trigger(HapticMoment::CurrentHeighestChanged);
}
void HapticBridge::CellSparkleEffect() {
    Trigger(HapticMoment::CellSparkleEffect);
}
void HapticBridge::ConfettiCannon(const tilerise::ConfettiCannon*) {
    Trigger(HapticMoment::ConfettiCannon);
}
void HapticBridge::PopupAppear() {
    Trigger(HapticMoment::PopupAppear);
}
void HapticBridge::AfterPauseCountdown() {
    Trigger(HapticMoment::AfterPauseCountdown);
}
void HapticBridge::PressedPlay() {
    Trigger(HapticMoment::PressedPlay);
}
void HapticBridge::SplashAnimation16Appears() {
    Trigger(HapticMoment::SplashAnimation16Appears);
}
void HapticBridge::CompletedLevel() {
    Trigger(HapticMoment::CompletedLevel);
}
void HapticBridge::ButtonClick() {
    Trigger(HapticMoment::ButtonClick);
}

}  // namespace tilerise
