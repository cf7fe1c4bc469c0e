#pragma once

#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {

class Collider;

/// Makes the first collider of its object a body that the simulation moves: it falls, bounces, is pushed and
/// comes to rest, and its transform follows. A kinematic one is moved by its transform instead, and pushes
/// what it meets. The object's other colliders follow the transform as usual.
class Rigidbody final : public Component {
public:
    float GetMass() const { return settings.mass; }
    void SetMass(float value);
    float GetDrag() const { return settings.drag; }
    void SetDrag(float value);
    float GetAngularDrag() const { return settings.angularDrag; }
    void SetAngularDrag(float value);
    bool GetUseGravity() const { return settings.useGravity; }
    void SetUseGravity(bool value);
    bool GetFreezeRotation() const { return settings.freezeRotation; }
    void SetFreezeRotation(bool value);
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);

    /// World units a second; what is set while the body is kinematic or out of the world is lost.
    Vec3 GetVelocity() const;
    void SetVelocity(Vec3 value);
    /// Radians a second about each world axis.
    Vec3 GetAngularVelocity() const;
    void SetAngularVelocity(Vec3 value);
    enum class ForceMode { Force, Impulse, VelocityChange };
    /// A force lasts one physics step; an impulse and a change of velocity act at once.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// The same, pushed at a world point, which also sets the body spinning.
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

    /// The collider it moves, if its object has one in the world.
    Collider* GetBody() const;
    const RigidBodySettings& Settings() const { return settings; }

    void OnActivated() override;
    void OnDeactivated() override;

    static void Reflect(TypeBuilder<Rigidbody>& type);

private:
    /// Has the object's colliders take up the change of how they move.
    void Refresh() const;

    friend class Collider;
    RigidBodySettings settings;
    bool kinematic = false;
};

}  // namespace engine
