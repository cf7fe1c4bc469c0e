/*
 * Joins the scene's colliders to the physics world: queries, the fixed step and the delivery of
 * contact and overlap events to scripts. Transforms flow into the world through Sync, before each
 * query and each step, and simulated poses flow back through WriteBack. Events raised while the
 * world steps are queued and delivered only after the poses are written, so hooks see objects
 * where the step left them. One PhysicsScene is current at a time and is replaced when its scene
 * runtime has gone.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Script.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

std::shared_ptr<PhysicsScene>& CurrentSlot() {
    static std::shared_ptr<PhysicsScene> scene;
    return scene;
}

// Relies on userData being the Collider pointer that Collider::Describe put there.
RayHit ToSceneHit(const RaycastHit& hit) {
    return {.collider = Ref<Collider>(static_cast<Collider*>(hit.userData)),
            .point = hit.point,
            .normal = hit.normal,
            .distance = hit.distance};
}

}  // namespace

std::shared_ptr<PhysicsScene> PhysicsScene::Current() {
    std::shared_ptr<PhysicsScene>& slot = CurrentSlot();
    // The runtime's step handler holds the only lasting reference to the alive token. Once the
    // runtime drops its handlers the token expires, and the next call builds a new scene with a
    // world of its own, carrying over nothing from the old one.
    if (slot && !slot->runtimeAlive.expired()) return slot;
    SceneRuntime& runtime = SceneRuntime::Get();
    auto scene = std::make_shared<PhysicsScene>();
    auto alive = std::make_shared<bool>(true);
    scene->runtimeAlive = alive;
    PhysicsScene* held = scene.get();
    // A plain pointer, since a shared one stored inside the scene's own world would keep the scene
    // alive for good.
    scene->world.SetEventHandler([held](const PhysicsEvent& event) { held->pending.push_back(event); });
    const std::weak_ptr<PhysicsScene> weak = scene;
    // The token is captured strongly to mark the runtime's life, the scene weakly so that the
    // handler does not prolong it.
    runtime.AddPhaseHandler(SceneRuntime::Phase::PhysicsStep, [alive, weak] {
        if (const auto s = weak.lock()) s->Step(Time::PhysicsStep());
    });
    slot = scene;
    return scene;
}

void PhysicsScene::Sync() {
    // A ray cast syncs too, and a frame casts many while nothing moves in between.
    const std::uint64_t moves = Transform::Moves(), layers = GameObject::LayerChanges();
    // Global counters of moves and layer changes tell whether any collider could be out of date. A
    // collider that entered since the last walk needs none, because Enter recorded what it told
    // the world.
    if (synced && moves == syncedMoves && layers == syncedLayers) return;
    synced = true;
    syncedMoves = moves;
    syncedLayers = layers;
    for (Collider* collider : colliders) {
        const GameObject* object = collider->GetGameObject();
        // Compared ahead of the transform version, whose `continue` would otherwise skip a layer
        // change on an object that has not moved.
        if (object->GetLayer() != collider->layer) {
            collider->layer = object->GetLayer();
            world.SetLayer(collider->id, collider->layer);
        }
        const Transform* transform = object->GetTransform();
        if (transform->GetVersion() == collider->transformVersion) continue;
        collider->transformVersion = transform->GetVersion();
        // Scale is passed on only when it differs, so plain movement costs just a new pose.
        if (const Vec3 scale = transform->GetLossyScale(); scale != collider->scale) {
            collider->scale = scale;
            world.SetScale(collider->id, scale);
        }
        world.SetPose(collider->id, {.position = transform->GetPosition(), .rotation = transform->GetRotation()});
    }
}

void PhysicsScene::WriteBack() {
    for (Collider* collider : colliders) {
        // Static and kinematic colliders follow their transforms, so only dynamic ones have a pose
        // to bring back.
        if (collider->kind != BodyKind::Dynamic) continue;
        const Pose pose = world.GetPose(collider->id);
        Transform* transform = collider->GetTransform();
        // A body at rest leaves its transform untouched, which keeps the move counter still and
        // lets Sync return early.
        if (pose.position != transform->GetPosition() || pose.rotation != transform->GetRotation()) {
            transform->SetPositionAndRotation(pose.position, pose.rotation);
        }
        // Records the version that the write itself produced; otherwise the next Sync would send
        // the world its own pose back.
        collider->transformVersion = transform->GetVersion();
    }
}

void PhysicsScene::Step(float seconds) {
    Sync();
    std::vector<PhysicsEvent> events;
    world.Step(seconds);
    // Taking the queue before any hook runs means the loop below walks a list that nothing else
    // can grow; whatever is queued meanwhile waits for the next step.
    events.swap(pending);
    WriteBack();
    // A hook may remove colliders; the events of those that have gone are dropped.
    for (const PhysicsEvent& event : events) {
        // Tested anew for each event, because an earlier hook in the same loop may have removed
        // either collider, and Deliver casts their raw pointers without a further check.
        if (world.Contains(event.self) && world.Contains(event.other)) Deliver(event);
    }
}

// Tells the scripts on the event's own side about the other collider. The scripts are gathered
// first and called afterwards, as a hook may add or remove components and would upset a walk over
// the live list.
void PhysicsScene::Deliver(const PhysicsEvent& event) {
    auto* self = static_cast<Collider*>(event.selfData);
    auto* other = static_cast<Collider*>(event.otherData);
    GameObject* object = self->GetGameObject();
    // An object that a previous hook switched off hears nothing more, exits included.
    if (!object->IsActiveInHierarchy()) return;
    // Most colliders stand on objects without scripts, such as a person's limbs, and the others have a few; a
    // step tells of every limb of every person in a trigger, so this comes without the heap.
    constexpr std::size_t kFew = 4;
    std::array<Ref<Script>, kFew> few;
    std::vector<Ref<Script>> more;
    std::size_t count = 0;
    for (const auto& component : object->Components()) {
        if (!component->IsSteppedScript()) continue;
        auto* script = static_cast<Script*>(component.get());
        // The first four scripts go into the array and the rest into the vector: with six scripts,
        // indices 4 and 5 are more[0] and more[1].
        if (count < kFew) {
            few[count] = Ref<Script>(script);
        } else {
            more.emplace_back(script);
        }
        ++count;
    }
    if (count == 0) return;
    const Ref<Collider> otherRef(other);
    // Only contacts tell where and how hard.
    Contact contact;
    if (!event.isTrigger) {
        contact = {.collider = otherRef,
                   .thisCollider = Ref<Collider>(self),
                   .point = event.point,
                   .normal = event.normal,
                   .relativeVelocity = event.relativeVelocity,
                   .impulse = event.impulse};
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Ref<Script>& ref = i < kFew ? few[i] : more[i - kFew];
        // Both are looked up again for every script, since the hook just run may have destroyed
        // the next script or the other collider.
        Script* script = ref.TryGet();
        Collider* seen = otherRef.TryGet();
        if (!script || !seen) continue;
        switch (event.phase) {
            case ContactPhase::Enter:
                if (event.isTrigger) {
                    SceneRuntime::Guard(*script, "OnOverlapEnter", [&] { script->OnOverlapEnter(*seen); });
                } else {
                    SceneRuntime::Guard(*script, "OnContactEnter", [&] { script->OnContactEnter(contact); });
                }
                break;
            case ContactPhase::Stay:
                if (event.isTrigger) {
                    SceneRuntime::Guard(*script, "OnOverlapStay", [&] { script->OnOverlapStay(*seen); });
                } else {
                    SceneRuntime::Guard(*script, "OnContactStay", [&] { script->OnContactStay(contact); });
                }
                break;
            case ContactPhase::Exit:
                if (event.isTrigger) {
                    SceneRuntime::Guard(*script, "OnOverlapExit", [&] { script->OnOverlapExit(*seen); });
                } else {
                    SceneRuntime::Guard(*script, "OnContactExit", [&] { script->OnContactExit(contact); });
                }
                break;
        }
    }
}

GameObject* RayHit::GetGameObject() const {
    const Collider* c = collider.TryGet();
    return c ? c->GetGameObject() : nullptr;
}

Transform* RayHit::GetTransform() const {
    const Collider* c = collider.TryGet();
    return c ? c->GetTransform() : nullptr;
}

Rigidbody* RayHit::GetRigidbody() const {
    const Collider* c = collider.TryGet();
    return c ? c->GetAttachedRigidbody() : nullptr;
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    const auto scene = PhysicsScene::Current();
    // Objects moved since the last step must reach the world first, or the ray would meet them at
    // their old places. The other queries here sync for the same reason.
    scene->Sync();
    const auto hit = scene->world.Raycast(ray, maxDistance, filter);
    return hit ? std::optional(ToSceneHit(*hit)) : std::nullopt;
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    const auto scene = PhysicsScene::Current();
    scene->Sync();
    std::vector<RayHit> hits;
    for (const RaycastHit& hit : scene->world.RaycastAll(ray, maxDistance, filter)) hits.push_back(ToSceneHit(hit));
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, const QueryFilter& filter) {
    const auto scene = PhysicsScene::Current();
    scene->Sync();
    std::vector<Collider*> found;
    for (const ColliderId id : scene->world.OverlapSphere(center, radius, filter)) {
        found.push_back(static_cast<Collider*>(scene->world.UserData(id)));
    }
    return found;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The world stores which layers do collide, so the flag is turned round here and again when
    // read.
    PhysicsScene::Current()->world.SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !PhysicsScene::Current()->world.LayersCollide(a, b);
}

void Physics::SetGravity(Vec3 gravity) {
    const auto scene = PhysicsScene::Current();
    // The scene keeps its own copy for GetGravity to return, so both must be set together.
    scene->gravity = gravity;
    scene->world.SetGravity(gravity);
}

Vec3 Physics::GetGravity() {
    return PhysicsScene::Current()->gravity;
}

void Physics::SyncTransforms() {
    PhysicsScene::Current()->Sync();
}

PhysicsWorld& Physics::World() {
    return PhysicsScene::Current()->world;
}

}  // namespace engine
