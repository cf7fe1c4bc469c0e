/*
 * Holds a body's settings and passes its motion on to the physics world. Two paths run through it:
 * changes to settings are stored here and make the object's colliders rebuild, while velocities,
 * forces and sleep go straight to the world under the collider's id. No velocity is kept here, so
 * without a simulated collider reads give zero and writes do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// The world of the body's collider, when the simulation moves it.
PhysicsWorld* MovingWorld(const Rigidbody& body, ColliderId& id) {
    const Collider* collider = body.GetBody();
    // The id is written only on success, so callers must test the returned world before using it.
    // A kinematic body counts as having no moving world, which is why its velocity reads as zero.
    if (!collider || !collider->WorldId() || body.IsKinematic() || !body.IsActiveAndEnabled()) return nullptr;
    id = collider->WorldId();
    return &Physics::World();
}

}  // namespace

void Rigidbody::SetMass(float value) {
    // The floor keeps the mass above zero, since an impulse is divided by it: a mass of 0 is
    // stored as 0.0001.
    settings.mass = std::max(value, 1e-4f);
    Refresh();
}

void Rigidbody::SetDrag(float value) {
    settings.drag = std::max(value, 0.0f);
    Refresh();
}

void Rigidbody::SetAngularDrag(float value) {
    settings.angularDrag = std::max(value, 0.0f);
    Refresh();
}

void Rigidbody::SetUseGravity(bool value) {
    if (settings.useGravity == value) return;
    settings.useGravity = value;
    Refresh();
}

void Rigidbody::SetFreezeRotation(bool value) {
    if (settings.freezeRotation == value) return;
    settings.freezeRotation = value;
    Refresh();
}

void Rigidbody::SetKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    Refresh();
}

Vec3 Rigidbody::GetVelocity() const {
    ColliderId id = kNoCollider;
    PhysicsWorld* world = MovingWorld(*this, id);
    return world ? world->Velocity(id) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 value) {
    ColliderId id = kNoCollider;
    if (PhysicsWorld* world = MovingWorld(*this, id)) world->SetVelocity(id, value);
}

Vec3 Rigidbody::GetAngularVelocity() const {
    ColliderId id = kNoCollider;
    PhysicsWorld* world = MovingWorld(*this, id);
    return world ? world->AngularVelocity(id) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 value) {
    ColliderId id = kNoCollider;
    if (PhysicsWorld* world = MovingWorld(*this, id)) world->SetAngularVelocity(id, value);
}

namespace {

// Turns each mode into an impulse, which the world then divides by the mass. With mass 2, a
// velocity change of 3 becomes an impulse of 6 and so adds 3 again; a force of 10 over a step of
// 0.02 s becomes 0.2 and adds 0.1.
Vec3 ImpulseOf(Vec3 force, Rigidbody::ForceMode mode, float mass) {
    switch (mode) {
        case Rigidbody::ForceMode::Force: return force * Time::PhysicsStep();
        case Rigidbody::ForceMode::Impulse: return force;
        case Rigidbody::ForceMode::VelocityChange: return force * mass;
    }
    return force;
}

}  // namespace

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    ColliderId id = kNoCollider;
    if (PhysicsWorld* world = MovingWorld(*this, id)) world->AddImpulse(id, ImpulseOf(force, mode, settings.mass));
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    ColliderId id = kNoCollider;
    if (PhysicsWorld* world = MovingWorld(*this, id)) {
        world->AddImpulseAt(id, ImpulseOf(force, mode, settings.mass), position);
    }
}

bool Rigidbody::IsSleeping() const {
    ColliderId id = kNoCollider;
    PhysicsWorld* world = MovingWorld(*this, id);
    // A body that the simulation does not move reports false, so false does not mean that it is in
    // motion.
    return world && world->IsSleeping(id);
}

void Rigidbody::WakeUp() {
    ColliderId id = kNoCollider;
    if (PhysicsWorld* world = MovingWorld(*this, id)) world->WakeUp(id);
}

Collider* Rigidbody::GetBody() const {
    if (!owner) return nullptr;
    // The first enabled collider in component order wins, so disabling it hands the role to the
    // next. Mesh colliders are passed over because the world throws for a dynamic mesh.
    for (Collider* collider : owner->GetComponents<Collider>()) {
        if (collider->IsEnabled() && !dynamic_cast<MeshCollider*>(collider)) return collider;
    }
    return nullptr;
}

void Rigidbody::OnActivated() {
    Refresh();
}

void Rigidbody::OnDeactivated() {
    Refresh();
}

// Rebuilds each collider of the object, not just the one that GetBody picks. Without an owner the
// new setting is only stored.
void Rigidbody::Refresh() const {
    if (!owner) return;
    for (Collider* collider : owner->GetComponents<Collider>()) collider->Rebuild();
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    // Values written by property name go through the setters, so they are clamped and refresh the
    // colliders like those set in code.
    type.Base<Component>()
        .Property("mass", &Rigidbody::GetMass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::GetDrag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::GetAngularDrag, &Rigidbody::SetAngularDrag)
        .Property("freezeRotation", &Rigidbody::GetFreezeRotation, &Rigidbody::SetFreezeRotation)
        .Property("useGravity", &Rigidbody::GetUseGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic);
}

}  // namespace engine
