#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// Receives each event of a step, one for each side of a pair.
using PhysicsEventHandler = std::function<void(const PhysicsEvent& event)>;

/// The colliders of a scene, their contacts and overlaps, and the queries against them. The scene owns one and
/// keeps each collider's pose in step with its transform or bone; the world knows nothing of the scene.
///
/// Only pairs in which something moves are tested. Contacts need a dynamic body; an overlap with a trigger
/// needs either side to be kinematic or dynamic, so a trigger sees the people and cars whose poses are set.
/// Removing or disabling a collider ends its pairs without events.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Throws `std::invalid_argument` for a dynamic mesh, a mesh shape without a mesh, or a layer out of range.
    ColliderId AddCollider(const ColliderDesc& desc);
    void RemoveCollider(ColliderId id);
    bool Contains(ColliderId id) const;

    // Each of these ignores an id that the world does not hold.
    void SetEnabled(ColliderId id, bool enabled);
    /// Moves a collider at once, for queries too. A dynamic body is carried there and keeps its velocity.
    void SetPose(ColliderId id, const Pose& pose);
    /// Where the collider's owner is: for a dynamic body, where the simulation has taken it.
    Pose GetPose(ColliderId id) const;
    void SetScale(ColliderId id, Vec3 scale);
    void SetShape(ColliderId id, const ColliderShape& shape);
    void SetLayer(ColliderId id, int layer);
    void SetTrigger(ColliderId id, bool isTrigger);
    void SetUserData(ColliderId id, void* userData);
    void* UserData(ColliderId id) const;
    int GetLayer(ColliderId id) const;
    BodyKind Kind(ColliderId id) const;
    /// The world-space box round the collider; empty for an unknown id.
    Bounds WorldBounds(ColliderId id) const;

    // Dynamic bodies. Each of these ignores any other collider.
    void SetVelocity(ColliderId id, Vec3 velocity);
    Vec3 Velocity(ColliderId id) const;
    void SetAngularVelocity(ColliderId id, Vec3 radiansPerSecond);
    Vec3 AngularVelocity(ColliderId id) const;
    /// Changes the velocity at once by `impulse / mass`.
    void AddImpulse(ColliderId id, Vec3 impulse);
    /// The same, pushed at a world point, which also sets the body spinning.
    void AddImpulseAt(ColliderId id, Vec3 impulse, Vec3 point);
    bool IsSleeping(ColliderId id) const;
    void WakeUp(ColliderId id);

    /// Whether colliders on these two layers touch; all layers touch at first.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    void SetGravity(Vec3 gravity);

    /// The nearest collider along the ray within `maxDistance`.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter = {}) const;
    /// Every collider along the ray, each once at its nearest hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter = {}) const;
    /// Every collider that reaches into the sphere, each once, in the order they were added.
    std::vector<ColliderId> OverlapSphere(Vec3 center, float radius, const QueryFilter& filter = {}) const;

    /// Calls the handler for each event after each step. The handler may add, change and remove colliders;
    /// an event whose collider has gone by the time its turn comes is skipped.
    void SetEventHandler(PhysicsEventHandler handler);
    /// Advances the simulation by one fixed step, then reports what began, went on and ended touching.
    void Step(float seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
