#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Random.h"
#include "engine/Vec2.h"

namespace engine {

// One bit of an effect, in world units.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    Color color;
    float size = 0.1f;
    float rotation = 0.0f;  // degrees
    float spin = 0.0f;      // degrees per second
    float age = 0.0f;
    float lifetime = 1.0f;
    float shape = 0.0f;  // which look the window gives it (dot, star, strip)

    // 1 when it is born, 0 at the end of its life.
    float Remaining() const { return lifetime > 0.0f ? 1.0f - age / lifetime : 0.0f; }
};

// How an effect throws its particles.
struct EmitSettings {
    int count = 12;
    float speedMin = 1.0f, speedMax = 3.0f;
    float angleMin = 0.0f, angleMax = 360.0f;  // degrees, 0 pointing right
    float sizeMin = 0.08f, sizeMax = 0.16f;
    float lifeMin = 0.6f, lifeMax = 1.2f;
    float spinMax = 0.0f;
    Vec2 spawnExtent;  // particles start anywhere in a box this size around the point
    float shape = 0.0f;
};

// A pool of particles that move under gravity and drag until their life ends. It draws its
// randomness from the looks source, so effects never change an outcome.
class Particles {
  public:
    explicit Particles(Random& looks) : random_(looks) {}

    Vec2 gravity{0.0f, -6.0f};
    float drag = 1.5f;  // share of the speed lost per second

    void Emit(const EmitSettings& settings, Vec2 at, const std::vector<Color>& colors);
    void Update(float dt);
    void Clear() { particles_.clear(); }

    const std::vector<Particle>& Items() const { return particles_; }
    std::size_t Count() const { return particles_.size(); }

  private:
    Random& random_;
    std::vector<Particle> particles_;
};

}  // namespace engine
