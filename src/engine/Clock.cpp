/*
 * Measures the wall time between ticks on the steady clock; the first tick has no predecessor and
 * advances by zero.
 */
#include "engine/Clock.h"

#include <algorithm>

namespace engine {

void RealClock::Tick() {
    const auto now = std::chrono::steady_clock::now();
    double dt = 0.0;
    if (started_) dt = std::chrono::duration<double>(now - last_).count();
    started_ = true;
    last_ = now;
    Advance(std::clamp(dt, 0.0, maxFrameTime_));
}

}  // namespace engine
