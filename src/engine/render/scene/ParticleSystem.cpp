/*
 * Runs a particle emitter: frame time goes in, and new particles plus one integration step per
 * slice of time come out in the buffer. Simulate cuts the time into slices, and Advance moves the
 * live particles, then waits out the start delay and works through the emission cycle, where
 * bursts and the steady rate both end in EmitOne. Play resets the cycle state that Advance
 * consumes. Emit and Simulate can also be called directly, whether or not the system is playing.
 */
#include "engine/render/scene/ParticleSystem.h"

#include "engine/render/Material.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
namespace {

uint32_t sSystems = 0;

}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    type.Base<Script>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("emission", &ParticleSystem::emission)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burst", &ParticleSystem::burst)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("speedSpread", &ParticleSystem::speedSpread)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("radius", &ParticleSystem::radius)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("spin", &ParticleSystem::spin)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("material", &ParticleSystem::material)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit)
        .Method("Simulate", &ParticleSystem::Simulate);
}

void ParticleSystem::Play() {
    // A call while already playing changes nothing, so restarting a cycle midway takes a Stop
    // first. Live particles are kept either way.
    if (playing) return;
    playing = true;
    cycleTime = 0;
    delayLeft = startDelay;
    emitDebt = 0;
    burstDone = false;
}

void ParticleSystem::Stop(bool clear) {
    // Without `clear`, particles already emitted live on, because Advance steps the buffer before
    // it checks `playing`.
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    buffer.Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    std::uniform_real_distribution<float> unit(0, 1);
    // A direction inside the cone round +z, evenly over the cap of the sphere it cuts.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // Equal slices of height on a sphere have equal area, so a uniform z gives an even spread
    // where a uniform angle would crowd the axis. The angle is measured from the axis: 90 gives
    // cosMax 0 and a half sphere.
    const float z = 1 - unit(random) * (1 - cosMax);
    const float around = unit(random) * 2 * glm::pi<float>();
    const float across = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 direction(across * std::cos(around), across * std::sin(around), z);
    Vec3 offset(0);
    if (radius > 0) {
        // Points of the cube outside the unit sphere are drawn again, which fills the ball evenly.
        do {
            offset = Vec3(unit(random), unit(random), unit(random)) * 2.0f - 1.0f;
        } while (glm::dot(offset, offset) > 1);
        offset *= radius;
    }
    const float speed = startSpeed + speedSpread * (unit(random) * 2 - 1);
    Particle particle;
    particle.position = offset;
    particle.velocity = direction * speed;
    // World-space particles take the transform once, at birth; otherwise position and velocity
    // stay relative to the emitter.
    if (worldSpace) {
        const Transform* transform = GetTransform();
        particle.position = transform->TransformPoint(offset);
        particle.velocity = transform->TransformDirection(direction) * speed;
    }
    particle.startSize = startSize;
    particle.endSize = endSize;
    particle.startColor = startColor;
    particle.endColor = endColor;
    particle.rotation = unit(random) * 360;
    particle.spin = spin * (unit(random) < 0.5f ? -1.0f : 1.0f);
    particle.lifetime = startLifetime;
    buffer.Emit(particle);
}

void ParticleSystem::Simulate(float seconds) {
    // Long steps go in short pieces, so that what is emitted during them is spread over their length.
    constexpr float kLongestStep = 1.0f / 30;
    while (seconds > 1e-6f) {
        const float step = std::min(seconds, kLongestStep);
        Advance(step);
        seconds -= step;
    }
}

void ParticleSystem::Advance(float seconds) {
    buffer.gravity = gravity;
    buffer.drag = drag;
    // Stepping comes before emission, so particles born in this slice are not aged by it.
    buffer.Step(seconds);
    if (!playing) return;
    if (delayLeft > 0) {
        delayLeft -= seconds;
        if (delayLeft > 0) return;
        // Only the time past the delay counts: with 0.01 left and a slice of 0.03, emission gets
        // 0.02.
        seconds = -delayLeft;
        delayLeft = 0;
    }
    while (seconds > 0 && playing) {
        if (!burstDone) {
            if (emission) Emit(burst);
            burstDone = true;
        }
        // A slice stops at the cycle's end and the loop carries the rest over. With duration 1,
        // cycleTime 0.98 and 0.03 to go, 0.02 ends this cycle and 0.01 opens the next, after its
        // burst.
        const float step = std::min(seconds, std::max(duration - cycleTime, 0.0f));
        if (emission) {
            emitDebt += rateOverTime * step;
            // The fraction carries over between slices: at rate 15, slices of 1/30 add 0.5 each,
            // so every second one emits. Rounding up can leave the debt just below zero, hence the
            // clamp.
            const int count = int(emitDebt + 1e-4f);  // A whole particle short by rounding still comes.
            emitDebt = std::max(emitDebt - float(count), 0.0f);
            Emit(count);
        }
        cycleTime += step;
        seconds -= step;
        if (cycleTime >= duration) {
            if (!looping) {
                playing = false;
            } else {
                cycleTime = 0;
                burstDone = false;
                // With no duration, `step` is 0 and `seconds` would never shrink; leaving here
                // means one burst per slice instead of an endless loop.
                if (duration <= 0) break;
            }
        }
    }
}

void ParticleSystem::OnCreate() {
    // Each system gets its own seed, so equal settings still differ, while the same creation order
    // repeats the same sequences.
    random.seed(++sSystems);
    buffer = ParticleBuffer(std::max(maxParticles, 1));
    if (playOnAwake) Play();
}

void ParticleSystem::OnActivated() {
    RenderWorld::Enlist(RenderWorld::Get().particleSystems, this, true);
}

void ParticleSystem::OnDeactivated() {
    RenderWorld::Enlist(RenderWorld::Get().particleSystems, this, false);
}

void ParticleSystem::OnFrame() {
    Simulate(Time::DeltaTime());
}

}  // namespace engine
