#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Object.h"

// The physics of the running scene: queries against its colliders and the settings of its world. The world
// joins the frame on its own when the first collider comes alive, and steps in the frame's physics phase:
// it takes up the transforms that moved, simulates, moves the transforms of rigid bodies, and hands contacts
// and overlaps to the scripts of both objects.
namespace engine {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;

/// Where a ray met a collider.
struct RayHit {
    Ref<Collider> collider;
    Vec3 point{};
    /// The surface's normal, facing the ray.
    Vec3 normal{};
    float distance = 0;

    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    Rigidbody* GetRigidbody() const;
};

class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    /// The nearest collider along the ray within `maxDistance`.
    static std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                         const QueryFilter& filter = {});
    /// Every collider along the ray, each once at its nearest hit, nearest first.
    static std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                          const QueryFilter& filter = {});
    /// Every collider that reaches into the sphere, each once, in the order they came alive.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, const QueryFilter& filter = {});

    /// Whether colliders on these two layers pass through each other; no pair does at first.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void SetGravity(Vec3 gravity);
    static Vec3 GetGravity();

    /// Hands the world every transform that moved since it last looked. Queries and steps do this on their own.
    static void SyncTransforms();
    /// The running scene's world, made on first use.
    static PhysicsWorld& World();
};

}  // namespace engine
