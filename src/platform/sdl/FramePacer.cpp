/*
 * Times each frame from the start that ShouldDraw records, so ShouldDraw must come first in a
 * frame; until it has run, both waits are zero.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace tilerise::sdl {

bool FramePacer::ShouldDraw(double now, bool changed, bool visible) {
    start_ = now;
    resting_ = !changed || !visible;
    if (!visible) return false;
    if (!changed && now - lastDraw_ < RedrawAtRestSeconds) return false;
    lastDraw_ = now;
    return true;
}

double FramePacer::WaitAfter(double now) const {
    if (start_ < 0.0) return 0.0;
    return std::max(start_ + 1.0 / FramesPerSecond - now, 0.0);
}

double FramePacer::RestAfter(double now) const {
    if (start_ < 0.0 || !resting_) return 0.0;
    // WaitAfter's share is left out: for a frame started at 0 and asked at 0.005, the rest is 0.1
    // - 0.0167, about 0.083 seconds.
    const double fromNow = std::max(now, start_ + 1.0 / FramesPerSecond);
    return std::max(start_ + 1.0 / RestingStepsPerSecond - fromNow, 0.0);
}

}  // namespace tilerise::sdl
