/*
 * Places particle effects behind an interface widget, keeps them moving while the game is slowed
 * almost to a stop, and spreads out their starts. Two lookups serve the three scripts: the active
 * systems on and beneath an object, and the shared material of its own renderer. The render queue
 * is set again on each frame the script runs. The updater gathers its systems once at start and
 * then steps them from frame to frame, while the start delays are handed out a single time, at
 * creation.
 */
#include "world/particles/ParticleHelpers.h"

#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Widget.h"

using namespace engine;

namespace {

std::vector<ParticleSystem*> ActiveSystems(GameObject& root) {
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* system : root.GetComponentsInChildren<ParticleSystem>()) {
        // Tested at the moment of the call: a system that is switched off now is left out, and
        // ParticleUpdater does not pick it up if it comes on later.
        if (system->IsActiveAndEnabled()) systems.push_back(system);
    }
    return systems;
}

/// The shared material of the object's own renderer: its particle system's, else its mesh renderer's.
std::shared_ptr<Material> SharedMaterial(GameObject& object) {
    // A particle system without a material does not end the search: the mesh renderer is tried
    // next.
    if (auto* particles = object.GetComponent<ParticleSystem>(); particles && particles->material) {
        return particles->material;
    }
    if (auto* mesh = object.GetComponent<MeshRenderer>()) return mesh->GetSharedMaterial();
    return nullptr;
}

}  // namespace

void ParticleRenderQueue::Reflect(TypeBuilder<ParticleRenderQueue>& type) {
    type.Base<Script>()
        .Field("renderQueue", &ParticleRenderQueue::renderQueue)
        .Field("runOnlyOnce", &ParticleRenderQueue::runOnlyOnce)
        .Field("uw", &ParticleRenderQueue::uw);
}

void ParticleRenderQueue::OnFrame() {
    const std::shared_ptr<Material> material = SharedMaterial(*GetGameObject());
    const Widget* widget = uw.TryGet();
    // A draw call at queue 3005 puts the material at 3004. A negative queue, or no widget, leaves
    // the material as it is. The change lands on the shared material, so whatever else draws with
    // it moves too.
    if (material && widget && widget->DrawCallQueue() >= 0) material->SetRenderQueue(widget->DrawCallQueue() - 1);
    // The game has no edit mode: it always runs.
    if (runOnlyOnce) SetEnabled(false);
}

void ParticleUpdater::Reflect(TypeBuilder<ParticleUpdater>& type) {
    type.Base<Script>()
        .Field("particleSystems", &ParticleUpdater::particleSystems)
        .Field("scale", &ParticleUpdater::scale)
        .Field("lastTime", &ParticleUpdater::lastTime)
        .Field("time", &ParticleUpdater::time);
}

void ParticleUpdater::OnStart() {
    // Starting the mark at now keeps the first step from counting the real time before this script
    // began.
    lastTime = Time::RealTime();
    particleSystems.clear();
    for (ParticleSystem* system : ActiveSystems(*GetGameObject())) particleSystems.emplace_back(system);
}

void ParticleUpdater::OnFrame() {
    const float now = Time::RealTime();
    if (Time::TimeScale() >= kSlowTimeScale || now - lastTime <= kStepSeconds) return;
    // Only a step moves the mark, so the first step after a stretch at normal speed covers all of it.
    const float elapsed = now - lastTime;
    // With 0.04 s since the last step and the default scale of 1.5, the systems advance 0.06 s
    // while `time` grows by 0.04.
    time += elapsed;
    for (const Ref<ParticleSystem>& system : particleSystems) {
        if (ParticleSystem* live = system.TryGet()) live->Simulate(elapsed * scale);
    }
    lastTime = Time::RealTime();
}

void ParticleRandomDelay::Reflect(TypeBuilder<ParticleRandomDelay>& type) {
    type.Base<Script>().Field("min", &ParticleRandomDelay::min).Field("max", &ParticleRandomDelay::max);
}

void ParticleRandomDelay::OnCreate() {
    // One random draw serves the whole group: with a draw of 0.2 and three systems, the delays are
    // 0.2, 0.7 and 1.2 s.
    const float delay = Random::Range(min, max);
    float stagger = 0;
    for (ParticleSystem* system : ActiveSystems(*GetGameObject())) {
        system->startDelay = delay + stagger;
        stagger += 0.5f;
    }
}
