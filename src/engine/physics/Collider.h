#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

// The colliders of scene objects. Each stands in the scene's physics world while it is active and enabled,
// follows its transform (a bone's too) and takes the layer of its object.
namespace engine {

class Mesh;
class Rigidbody;
struct PhysicsScene;

/// A shape of a scene object for rays, overlaps and contacts. Its centre and sizes are in the object's own
/// space and grow with its scale. A trigger pushes nothing; it reports what overlaps it.
class Collider : public Component {
public:
    ~Collider() override;
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    /// How it rubs and bounces; a touching pair takes the mean friction and the greater bounciness.
    float GetFriction() const { return material.friction; }
    void SetFriction(float value);
    float GetBounciness() const { return material.bounciness; }
    void SetBounciness(float value);
    /// The body that moves it: the rigid body on its own object, if it has one.
    Rigidbody* GetAttachedRigidbody() const;
    /// The world-space box round it; empty when it is not in the world.
    Bounds GetBounds() const;
    /// Its id in the physics world; none while it is not in it.
    ColliderId WorldId() const { return id; }

    void OnActivated() override;
    void OnDeactivated() override;

    static void Reflect(TypeBuilder<Collider>& type);

protected:
    virtual ColliderShape Shape() const = 0;
    /// Hands the changed shape to the world.
    void ShapeChanged();

private:
    friend class Rigidbody;
    friend struct PhysicsScene;
    /// Takes it out of the world and puts it back, for a change of how it moves.
    void Rebuild();
    void Enter();
    void Leave();
    ColliderDesc Describe() const;

    bool isTrigger = false;
    PhysicsMaterial material;
    ColliderId id = kNoCollider;
    std::weak_ptr<PhysicsScene> scene;
    // What the world was last told, so that each step passes on only what changed.
    std::uint64_t transformVersion = 0;
    Vec3 scale{1, 1, 1};
    int layer = 0;
    BodyKind kind = BodyKind::Static;
};

class BoxCollider final : public Collider {
public:
    Vec3 GetCenter() const { return center; }
    void SetCenter(Vec3 value);
    Vec3 GetSize() const { return size; }
    void SetSize(Vec3 value);

    static void Reflect(TypeBuilder<BoxCollider>& type);

private:
    ColliderShape Shape() const override { return BoxShape{.center = center, .size = size}; }
    Vec3 center{};
    Vec3 size{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    Vec3 GetCenter() const { return center; }
    void SetCenter(Vec3 value);
    float GetRadius() const { return radius; }
    void SetRadius(float value);

    static void Reflect(TypeBuilder<SphereCollider>& type);

private:
    ColliderShape Shape() const override { return SphereShape{.center = center, .radius = radius}; }
    Vec3 center{};
    float radius = 0.5f;
};

/// Upright along `direction` (0 x, 1 y, 2 z); the height counts the round ends.
class CapsuleCollider final : public Collider {
public:
    Vec3 GetCenter() const { return center; }
    void SetCenter(Vec3 value);
    float GetRadius() const { return radius; }
    void SetRadius(float value);
    float GetHeight() const { return height; }
    void SetHeight(float value);
    int GetDirection() const { return direction; }
    void SetDirection(int value);

    static void Reflect(TypeBuilder<CapsuleCollider>& type);

private:
    ColliderShape Shape() const override {
        return CapsuleShape{.center = center, .radius = radius, .height = height, .axis = direction};
    }
    Vec3 center{};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
};

/// Triangles, as for buildings and streets. It never moves by a rigid body of its own; without a mesh it
/// stays out of the world. In a template its mesh is a model's part ("city/block#Body").
class MeshCollider final : public Collider {
public:
    /// The triangles of every submesh of a drawn mesh.
    static std::shared_ptr<CollisionMesh> TrianglesOf(const Mesh& mesh);

    const std::shared_ptr<CollisionMesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<CollisionMesh> value);

    static void Reflect(TypeBuilder<MeshCollider>& type);

private:
    ColliderShape Shape() const override { return MeshShape{.mesh = mesh}; }
    std::shared_ptr<CollisionMesh> mesh;
};

/// One side's view of two solid colliders touching, handed to the scripts of both objects.
struct Contact {
    /// The collider on the other side, and the one of this side.
    Ref<Collider> collider;
    Ref<Collider> thisCollider;
    /// The deepest point of the contact, and the normal there facing this side. Zero on exit.
    Vec3 point{};
    Vec3 normal{};
    /// This side's velocity less the other's, as the step began.
    Vec3 relativeVelocity{};
    float impulse = 0;

    /// The other side's object and rigid body; none once it has gone.
    GameObject* GetGameObject() const;
    Rigidbody* GetRigidbody() const;
};

}  // namespace engine
