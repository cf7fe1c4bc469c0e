#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// One billboard of a particle buffer. Colour and size blend from start to end over its life.
struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor;
    Color endColor = Color{1, 1, 1, 0};
    /// Degrees about the view axis, and degrees a second.
    float rotation = 0;
    float spin = 0;
    float age = 0;
    float lifetime = 1;

    float LifeFraction() const { return lifetime > 0 ? Clamp01(age / lifetime) : 1; }
    float Size() const { return Lerp(startSize, endSize, LifeFraction()); }
    Color CurrentColor() const { return Lerp(startColor, endColor, LifeFraction()); }
};

/// A simple CPU simulation of short-lived billboards (dust, smoke, sparks, blood): the effect's
/// component emits into it and steps it; the renderer draws what is alive facing each camera.
class ParticleBuffer {
public:
    explicit ParticleBuffer(int capacity = 512) : capacity(capacity) {}

    Vec3 gravity{0};
    /// Share of the velocity lost per second.
    float drag = 0;

    /// Adds a particle; when the buffer is full the oldest makes room.
    void Emit(const Particle& particle);
    /// Ages, moves and retires particles.
    void Step(float seconds);
    void Clear() { particles.clear(); }

    const std::vector<Particle>& Alive() const { return particles; }
    int Count() const { return int(particles.size()); }
    int Capacity() const { return capacity; }
    /// Round every particle at its current size.
    Bounds GetBounds() const;

private:
    int capacity;
    std::vector<Particle> particles;
};

}  // namespace engine
