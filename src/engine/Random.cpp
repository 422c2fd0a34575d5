#include "engine/Random.h"

namespace engine {

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits give every representable step of a float in [0, 1).
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

}  // namespace engine
