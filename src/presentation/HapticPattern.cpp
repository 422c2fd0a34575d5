/*
 * Looks up a fixed pair of numbers for each haptic moment and keeps no state. Both numbers are
 * smallest for CellSparkleEffect (0.15 and 15) and largest for Reached16 (1.00 and 300).
 */
#include "presentation/HapticPattern.h"

namespace tilerise {

HapticPattern HapticPattern::For(HapticMoment moment) {
    switch (moment) {
        case HapticMoment::CombinedInCoors:
            return {0.30f, 25};
        // HapticBridge plays this moment just before CombinedInCoors for the same merge, so an
        // output receives both, with the larger pair first.
        case HapticMoment::CombinedStreak:
            return {0.60f, 60};
        case HapticMoment::UpgradeAttempt:
            return {0.30f, 30};
        case HapticMoment::UpgradeActivated:
            return {0.70f, 120};
        case HapticMoment::ClockTick:
            return {0.20f, 20};
        case HapticMoment::GameTimerTick:
            return {0.35f, 30};
        case HapticMoment::ReceiveBoost:
            return {0.40f, 50};
        case HapticMoment::Reached16:
            return {1.00f, 300};
        case HapticMoment::CurrentHeighestChanged:
            return {0.80f, 200};
        case HapticMoment::CellSparkleEffect:
            return {0.15f, 15};
        case HapticMoment::ConfettiCannon:
            return {0.90f, 250};
        case HapticMoment::PopupAppear:
            return {0.30f, 40};
        case HapticMoment::AfterPauseCountdown:
            return {0.40f, 50};
        case HapticMoment::PressedPlay:
            return {0.50f, 60};
        case HapticMoment::SplashAnimation16Appears:
            return {0.60f, 120};
        case HapticMoment::CompletedLevel:
            return {0.90f, 250};
        case HapticMoment::ButtonClick:
            return {0.25f, 20};
        case HapticMoment::Count:
            break;
    }
    // Count, or a value outside the enum, ends here with zeros, so callers get a defined result
    // for it too.
    return {0.0f, 0};
}

}  // namespace tilerise
