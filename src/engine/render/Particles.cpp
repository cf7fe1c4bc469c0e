/*
 * Simulates billboards on the CPU: emission appends or recycles a slot, a step moves them and
 * drops the expired, and bounds are computed afresh from those left.
 */
#include "engine/render/Particles.h"

#include <algorithm>

namespace engine {

void ParticleBuffer::Emit(const Particle& particle) {
    if (capacity <= 0) return;
    if (int(particles.size()) >= capacity) {
        const auto oldest = std::max_element(particles.begin(), particles.end(),
                                             [](const Particle& a, const Particle& b) { return a.age < b.age; });
        *oldest = particle;
        return;
    }
    particles.push_back(particle);
}

void ParticleBuffer::Step(float seconds) {
    // Clamped so that a long step stops a particle instead of reversing it: drag 2 over 0.25 s
    // keeps 0.5, over 1 s keeps 0.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + gravity * seconds) * keep;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

Bounds ParticleBuffer::GetBounds() const {
    Bounds bounds;
    for (const Particle& particle : particles) {
        // A square's corner lies 0.707 of its side from the centre, so 0.75 holds it at any
        // rotation.
        const Vec3 reach(particle.Size() * 0.75f);
        bounds.Encapsulate(particle.position - reach);
        bounds.Encapsulate(particle.position + reach);
    }
    return bounds;
}

}  // namespace engine
