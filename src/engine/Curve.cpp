/*
 * Orders the keys by time once, at construction, so that each evaluation can find the two keys
 * around a time by binary search and blend their values.
 */
#include "engine/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    if (span <= 0.0f) return hi->value;
    const float u = (time - lo->time) / span;
    // Between keys (0, 10) and (2, 20), time 0.5 gives u = 0.25 and the value 12.5.
    return lo->value + (hi->value - lo->value) * u;
}

}  // namespace engine
