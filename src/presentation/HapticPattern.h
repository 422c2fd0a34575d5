#pragma once

#include "presentation/HapticBridge.h"

namespace tilerise {

// How strongly and how long a moment rumbles, so every device bridge feels the same: light
// ticks for taps and timers, longer pulses for the big moments.
struct HapticPattern {
    float strength;  // 0 to 1
    int milliseconds;

    static HapticPattern For(HapticMoment moment);
};

}  // namespace tilerise
