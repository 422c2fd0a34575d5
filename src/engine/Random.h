#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seedable uniform source. The sequence of std::mt19937 is fixed by the standard and the
// range mapping is our own, so one seed replays the same game with any standard library.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // A uniform integer with a <= R < b; returns a when the range is empty.
    int Range(int a, int b);
    // A uniform float in [a, b).
    float Range(float a, float b);
    // A uniform float in [0, 1).
    float Value();

  private:
    std::mt19937 engine_;
};

}  // namespace engine
