#pragma once

#include <vector>

namespace engine {

// A keyed curve, evaluated piecewise-linearly between keys and held flat beyond the first
// and last key. A curve may have no keys; Empty() tells callers so they can decide.
class Curve {
  public:
    struct Key {
        float time;
        float value;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    bool Empty() const { return keys_.empty(); }
    const std::vector<Key>& Keys() const { return keys_; }
    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

  private:
    std::vector<Key> keys_;
};

}  // namespace engine
