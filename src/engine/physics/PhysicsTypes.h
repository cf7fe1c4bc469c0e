#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "engine/base/Math.h"
#include "engine/physics/Layers.h"

// The values that pass in and out of the physics world. None of them knows the scene: a collider is an id,
// and what it belongs to is the caller's user-data pointer.
namespace engine {

class CollisionMesh;

/// A collider in a `PhysicsWorld`. Ids are never reused; 0 is none.
using ColliderId = std::uint32_t;
inline constexpr ColliderId kNoCollider = 0;

/// Where a collider's owner is. Shapes are given in the owner's own space, before its scale.
struct Pose {
    Vec3 position{};
    Quat rotation = kNoRotation;
};

struct BoxShape {
    Vec3 center{};
    Vec3 size{1, 1, 1};
};

struct SphereShape {
    Vec3 center{};
    float radius = 0.5f;
};

/// Upright along `axis` (0 x, 1 y, 2 z). The height counts the round ends.
struct CapsuleShape {
    Vec3 center{};
    float radius = 0.5f;
    float height = 2;
    int axis = 1;
};

/// Triangles, front faces wound clockwise. Rays pass through a triangle from behind. Static or kinematic only.
struct MeshShape {
    std::shared_ptr<const CollisionMesh> mesh;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

/// How a collider moves. A static collider that is moved becomes kinematic from then on.
enum class BodyKind {
    /// Stays where it was put.
    Static,
    /// Moved by setting its pose, from a transform or a bone.
    Kinematic,
    /// Moved by the simulation: falls, bounces and sleeps.
    Dynamic,
};

/// How two touching colliders rub and bounce: a pair takes the mean friction and the greater bounciness.
struct PhysicsMaterial {
    float friction = 0.6f;
    /// 0 keeps nothing of the speed with which a body hits, 1 keeps all of it.
    float bounciness = 0;
};

/// What a dynamic body adds to its collider.
struct RigidBodySettings {
    float mass = 1;
    /// How quickly the body slows down on its own, per second.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Contacts never turn the body.
    bool freezeRotation = false;
};

struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    BodyKind kind = BodyKind::Static;
    /// A trigger reports overlaps and pushes nothing.
    bool isTrigger = false;
    int layer = 0;
    Pose pose;
    Vec3 scale{1, 1, 1};
    PhysicsMaterial material;
    /// Used only by dynamic colliders.
    RigidBodySettings body;
    void* userData = nullptr;
};

/// What a query looks at.
struct QueryFilter {
    LayerMask layers = kDefaultQueryLayers;
    bool hitTriggers = false;
};

struct RaycastHit {
    ColliderId collider = kNoCollider;
    void* userData = nullptr;
    Vec3 point{};
    /// The surface's normal, facing the ray.
    Vec3 normal{};
    float distance = 0;
};

enum class ContactPhase { Enter, Stay, Exit };

/// One side's view of two colliders touching (a contact) or overlapping (when either is a trigger).
struct PhysicsEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool isTrigger = false;
    ColliderId self = kNoCollider;
    ColliderId other = kNoCollider;
    void* selfData = nullptr;
    void* otherData = nullptr;
    /// The deepest point of a contact, with the normal facing `self`. Zero for triggers and exits.
    Vec3 point{};
    Vec3 normal{};
    /// The velocity of `self` less that of `other`, as the step began.
    Vec3 relativeVelocity{};
    float impulse = 0;
};

}  // namespace engine
