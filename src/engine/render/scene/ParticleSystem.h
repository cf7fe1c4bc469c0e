#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "engine/base/Math.h"
#include "engine/render/Particles.h"
#include "engine/scene/Script.h"

namespace engine {

template <class T>
class TypeBuilder;
class Material;

/// An effect's billboards: it emits from its object in a cone along the object's forward axis, at a rate and in
/// a burst at the start of each cycle, steps them with game time and has them drawn facing each camera. Effects
/// are pooled and switched on by code (play, emission on, stop, clear), or play by themselves when
/// `playOnAwake`. Its randomness is its own, so effects never disturb the game's random run.
class ParticleSystem final : public Script {
public:
    /// Seconds of one cycle; a looping system starts the next at once.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    /// Seconds between `Play` and the first particle.
    float startDelay = 0;
    /// Whether new particles are made; existing ones live on either way.
    bool emission = true;
    /// Particles a second, and at the start of each cycle.
    float rateOverTime = 10;
    int burst = 0;
    int maxParticles = 256;

    float startLifetime = 1;
    /// Metres a second, varied by up to `speedSpread` either way.
    float startSpeed = 2;
    float speedSpread = 0;
    /// Degrees off the forward axis that particles may leave at; 180 sends them every way.
    float coneAngle = 25;
    /// Particles start anywhere inside a ball this big round the object.
    float radius = 0;
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor = Color{1, 1, 1, 1};
    Color endColor = Color{1, 1, 1, 0};
    /// Degrees a second about the view axis, either way at random.
    float spin = 0;
    Vec3 gravity{0};
    /// Share of the speed lost per second.
    float drag = 0;
    /// Particles left behind as the object moves (true), or carried along with it.
    bool worldSpace = true;
    std::shared_ptr<Material> material;

    static void Reflect(TypeBuilder<ParticleSystem>& type);

    void Play();
    /// Ends emission; live particles fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Steps the system by `seconds`, as a frame would; lets effects move while game time stands still.
    void Simulate(float seconds);
    bool IsPlaying() const { return playing; }
    bool IsAlive() const { return playing || buffer.Count() > 0; }
    int ParticleCount() const { return buffer.Count(); }
    const ParticleBuffer& Buffer() const { return buffer; }

    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;

private:
    friend class RenderWorld;
    void EmitOne();
    void Advance(float seconds);

    ParticleBuffer buffer;
    std::minstd_rand random;
    bool playing = false;
    float cycleTime = 0;
    float delayLeft = 0;
    float emitDebt = 0;
    bool burstDone = false;
};

}  // namespace engine
