#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class ParticleSystem;
class Widget;
}  // namespace engine

/// Draws the particles (or mesh) of its object just behind an interface widget: every frame it puts its shared
/// material one render queue before the widget's draw call, and with `runOnlyOnce` it stops after the first.
/// The effect must be on the interface's layer to share the widget's camera.
class ParticleRenderQueue : public engine::Script {
public:
    /// Kept from the effect's set-up; the widget decides the queue.
    int renderQueue = 3000;
    bool runOnlyOnce = false;
    engine::Ref<engine::Widget> uw;

    static void Reflect(engine::TypeBuilder<ParticleRenderQueue>& type);
    void OnFrame() override;
};

/// Keeps the particle systems on and beneath its object moving in real time while the game is all but stopped
/// (bullet time, the wanted photo), at `scale` times the real time, stepping at most every 0.03 s.
class ParticleUpdater : public engine::Script {
public:
    static constexpr float kSlowTimeScale = 0.1f;
    static constexpr float kStepSeconds = 0.03f;

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    float scale = 1.5f;
    /// Real time at the last step.
    float lastTime = 0;
    /// Real time stepped in all.
    float time = 0;

    static void Reflect(engine::TypeBuilder<ParticleUpdater>& type);
    void OnStart() override;
    void OnFrame() override;
};

/// Staggers the start of the particle systems on and beneath its object: the first after a random delay
/// between `min` and `max`, each next one half a second later.
class ParticleRandomDelay : public engine::Script {
public:
    float min = 0.1f;
    float max = 0.4f;

    static void Reflect(engine::TypeBuilder<ParticleRandomDelay>& type);
    void OnCreate() override;
};
