/*
 * Bursts of particles are thrown by drawing each property from a range, then moved one time step
 * at a time until their age reaches their lifetime. Emit appends to the same pool that Update
 * moves and thins out, so bursts overlap freely.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Particles::Emit(const EmitSettings& s, Vec2 at, const std::vector<Color>& colors) {
    // A negative count would turn into a huge unsigned size here; as zero it reserves nothing
    // more, and the loop does not run.
    particles_.reserve(particles_.size() + static_cast<std::size_t>(std::max(0, s.count)));
    for (int i = 0; i < s.count; ++i) {
        Particle p;
        const float angle = random_.Range(s.angleMin, s.angleMax) * std::numbers::pi_v<float> / 180;
        const float speed = random_.Range(s.speedMin, s.speedMax);
        // The offset runs to half the extent on either side: an extent of 2 gives -1 to 1.
        p.position = at + Vec2{random_.Range(-0.5f, 0.5f) * s.spawnExtent.x,
                               random_.Range(-0.5f, 0.5f) * s.spawnExtent.y};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.size = random_.Range(s.sizeMin, s.sizeMax);
        p.lifetime = random_.Range(s.lifeMin, s.lifeMax);
        p.rotation = random_.Range(0.0f, 360.0f);
        p.spin = random_.Range(-s.spinMax, s.spinMax);
        p.color = colors.empty() ? Color::White()
                                 : colors[static_cast<std::size_t>(
                                       random_.Range(0, static_cast<int>(colors.size())))];
        p.shape = s.shape;
        particles_.push_back(p);
    }
}

void Particles::Update(float dt) {
    // With a drag of 1.5, a step of 0.1 s keeps 0.85 of the speed. A step of 1 s would give -0.5
    // and turn the particle round, so the share stops at 0.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
