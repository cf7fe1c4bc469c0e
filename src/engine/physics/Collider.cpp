/*
 * Keeps each collider component in step with its counterpart in the physics world. Activation
 * leads to Enter, which describes the collider and adds it; deactivation and destruction lead to
 * Leave. A non-empty id marks membership, so setters store their value first and then touch the
 * world only if there is something there to change. Shape edits go through ShapeChanged, while
 * material edits take the collider out and put it back.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The physics world and the scene's list hold raw pointers to this object, so it must leave both
// before its memory goes.
Collider::~Collider() {
    Leave();
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    // Outside the world the stored flag is enough, since Describe reads it at the next Enter.
    if (const auto s = id ? scene.lock() : nullptr) s->world.SetTrigger(id, value);
}

void Collider::SetFriction(float value) {
    material.friction = std::max(value, 0.0f);
    // The material reaches the world only through the description given on entry, so a change
    // means entering again.
    Rebuild();
}

void Collider::SetBounciness(float value) {
    material.bounciness = std::clamp(value, 0.0f, 1.0f);
    Rebuild();
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    return owner ? owner->GetComponent<Rigidbody>() : nullptr;
}

Bounds Collider::GetBounds() const {
    const auto s = id ? scene.lock() : nullptr;
    return s ? s->world.WorldBounds(id) : Bounds{};
}

void Collider::OnActivated() {
    Enter();
}

void Collider::OnDeactivated() {
    Leave();
}

void Collider::ShapeChanged() {
    const auto s = id ? scene.lock() : nullptr;
    // Not in the world: an active collider tries to enter now, which is how a mesh collider gets
    // in once SetMesh gives it triangles.
    if (!s) {
        // A mesh collider stays out until it has a mesh.
        if (activeState) Enter();
        return;
    }
    const ColliderShape shape = Shape();
    // A mesh collider whose mesh was set to null is taken out rather than passed on with an empty
    // shape.
    if (const auto* mesh = std::get_if<MeshShape>(&shape); mesh && !mesh->mesh) {
        Leave();
        return;
    }
    s->world.SetShape(id, shape);
}

// Leave must come first, because Enter returns at once while an id is held. Outside the world
// nothing happens, and the next Enter picks up the new values.
void Collider::Rebuild() {
    if (!id) return;
    Leave();
    Enter();
}

ColliderDesc Collider::Describe() const {
    const Transform* transform = GetTransform();
    // The userData pointer comes back with ray hits, overlaps and events, where it is cast to
    // Collider* again, so it must be exactly this base type.
    ColliderDesc desc{.shape = Shape(),
                      .isTrigger = isTrigger,
                      .layer = owner->GetLayer(),
                      .pose = {.position = transform->GetPosition(), .rotation = transform->GetRotation()},
                      .scale = transform->GetLossyScale(),
                      .material = material,
                      .userData = const_cast<Collider*>(this)};
    // A rigid body counts from its OnActivated to its OnDeactivated.
    const Rigidbody* body = GetAttachedRigidbody();
    if (body && body->activeState) {
        // One collider carries the body: the one that GetBody names. With a box and a sphere on
        // one object and GetBody returning the box, the box is Dynamic and the sphere Kinematic,
        // so a single simulated pose is written back to their transform. A kinematic body makes
        // both Kinematic.
        const bool moved = !body->IsKinematic() && body->GetBody() == this;
        desc.kind = moved ? BodyKind::Dynamic : BodyKind::Kinematic;
        desc.body = body->Settings();
    }
    return desc;
}

// Safe to call repeatedly: it does nothing when already in the world, without a live owner, when
// inactive or disabled, or for a mesh collider without a mesh.
void Collider::Enter() {
    if (id || !owner || !owner->IsLive() || !IsActiveAndEnabled()) return;
    const ColliderDesc desc = Describe();
    if (const auto* mesh = std::get_if<MeshShape>(&desc.shape); mesh && !mesh->mesh) return;
    const auto s = PhysicsScene::Current();
    try {
        // If this throws, id is never assigned, so the collider still counts as outside and a
        // later activation or shape change can try again.
        id = s->world.AddCollider(desc);
    } catch (const std::invalid_argument& error) {
        LogError("the collider of \"" + owner->GetName() + "\" stays out of the physics: " + error.what());
        return;
    }
    scene = s;
    s->colliders.push_back(this);
    // Remembers what the world was just told, so that the next Sync does not send the same pose,
    // scale and layer again.
    transformVersion = GetTransform()->GetVersion();
    scale = desc.scale;
    layer = desc.layer;
    kind = desc.kind;
}

void Collider::Leave() {
    if (!id) return;
    // When the scene has already gone there is nothing to remove, and only the collider's own
    // state is reset.
    if (const auto s = scene.lock()) {
        s->world.RemoveCollider(id);
        std::erase(s->colliders, this);
    }
    id = kNoCollider;
    scene.reset();
}

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Base<Component>()
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger)
        .Property("friction", &Collider::GetFriction, &Collider::SetFriction)
        .Property("bounciness", &Collider::GetBounciness, &Collider::SetBounciness);
}

void BoxCollider::SetCenter(Vec3 value) {
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 value) {
    size = value;
    ShapeChanged();
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>()
        .Property("center", &BoxCollider::GetCenter, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
}

void SphereCollider::SetCenter(Vec3 value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>()
        .Property("center", &SphereCollider::GetCenter, &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
}

void CapsuleCollider::SetCenter(Vec3 value) {
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // Keeps the axis within x, y and z: 5 becomes 2 and -1 becomes 0.
    direction = std::clamp(value, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Property("center", &CapsuleCollider::GetCenter, &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::GetDirection, &CapsuleCollider::SetDirection);
}

std::shared_ptr<CollisionMesh> MeshCollider::TrianglesOf(const Mesh& mesh) {
    std::vector<std::uint32_t> indices;
    for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
        const auto& part = mesh.Indices(submesh);
        // Submeshes index one shared array of positions, so their indices are joined without any
        // offset.
        indices.insert(indices.end(), part.begin(), part.end());
    }
    return std::make_shared<CollisionMesh>(mesh.Positions(), indices);
}

void MeshCollider::SetMesh(std::shared_ptr<CollisionMesh> value) {
    mesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>().Property("mesh", &MeshCollider::GetMesh, &MeshCollider::SetMesh);
}

GameObject* Contact::GetGameObject() const {
    const Collider* other = collider.TryGet();
    return other ? other->GetGameObject() : nullptr;
}

Rigidbody* Contact::GetRigidbody() const {
    const Collider* other = collider.TryGet();
    return other ? other->GetAttachedRigidbody() : nullptr;
}

}  // namespace engine
