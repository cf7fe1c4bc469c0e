#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

// Inside the physics of the running scene; only the physics folder includes this.
namespace engine {

class Collider;

/// The world of one scene runtime and the colliders in it. It lives as long as its runtime: a new runtime
/// gets a new world.
struct PhysicsScene {
    PhysicsWorld world;
    Vec3 gravity{0, -9.81f, 0};
    /// In the order they came alive; a collider that leaves is taken out.
    std::vector<Collider*> colliders;
    /// The events of a step, held until the rigid bodies' transforms have moved.
    std::vector<PhysicsEvent> pending;
    /// Held by the runtime's phase handler, so that it expires with the runtime.
    std::weak_ptr<void> runtimeAlive;
    /// The counts of moves and layer changes of all objects at the last `Sync`.
    std::uint64_t syncedMoves = 0;
    std::uint64_t syncedLayers = 0;
    bool synced = false;

    /// The running runtime's scene, made and joined to its frame on first use.
    static std::shared_ptr<PhysicsScene> Current();

    /// Passes on what changed of every collider: pose, scale, layer.
    void Sync();
    void Step(float seconds);
    /// The rigid bodies' poses, back to their transforms.
    void WriteBack();
    void Deliver(const PhysicsEvent& event);
};

}  // namespace engine
