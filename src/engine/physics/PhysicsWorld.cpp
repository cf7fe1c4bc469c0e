/*
 * Wraps a Bullet dynamics world behind plain collider ids. Each id maps to a heap-allocated record
 * holding its description, its shape and its Bullet object, and the object's user pointer leads
 * back to the record, which is how filters, queries and contact gathering find out whom they met.
 * Setters change the description first and then patch, reinsert or rebuild the Bullet side so that
 * both agree. A step notes velocities, simulates, turns Bullet's manifolds into a list of touching
 * pairs in key order, compares it with the last step's list to make enter, stay and exit events,
 * and only then calls the handler. Queries read the world as it stands between steps.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "engine/physics/CollisionMeshImpl.h"

namespace engine {
namespace {

/// Surfaces closer than this count as touching, so that a resting contact does not flicker.
constexpr btScalar kContactOffset = 0.01f;
/// Impacts slower than this do not bounce, so that a bouncing ball comes to rest.
constexpr btScalar kBounceThreshold = 1;
/// A body slower than these for a while falls asleep.
constexpr btScalar kSleepSpeed = 0.1f;
// In radians per second. A body must be below both this and the linear limit to fall asleep.
constexpr btScalar kSleepAngularSpeed = 0.2f;
/// Lets a ball rolling on flat ground slow down and stop.
constexpr btScalar kRollingFriction = 0.02f;
// Bullet casts between two end points, so an unlimited ray needs a finite end. Longer rays are cut
// to this length.
constexpr float kMaxRayDistance = 1e5f;
// The floor for shape sizes, radii and masses, and the length below which a quaternion counts as
// having no direction. It keeps zero sizes and zero masses away from Bullet.
constexpr float kSmallest = 1e-4f;
const Vec3 kDefaultGravity{0, -9.81f, 0};

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}

Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Falls back to no rotation for a quaternion of almost no length, where dividing would give
// infinities or NaN.
Quat Normalized(Quat q) {
    const float length = glm::length(q);
    return length > kSmallest ? q / length : kNoRotation;
}

// Bullet takes w last while `Quat` is built with w first, so the order changes here and changes
// back in `ToQuat`.
btQuaternion ToBt(Quat q) {
    q = Normalized(q);
    return {q.x, q.y, q.z, q.w};
}

Quat ToQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// Drag slows a body by about this fraction per second.
btScalar DampingFromDrag(float drag) {
    // Bullet scales a velocity by (1 - damping) to the power of the step's seconds, so this makes
    // the speed fall as exp(-drag * t), however the time is cut into steps. A drag of 1 gives a
    // damping of about 0.632; a drag below 0 counts as 0, and the result stays below 1 for
    // moderate drags.
    return btScalar(1 - std::exp(-std::max(drag, 0.0f)));
}

// A ball of bounciness 0.8 on ground of 0 bounces with 0.8, where a product would give 0.
btScalar GreaterRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) / 2;
}

// The same key whichever way round the ids come, with the lower id in the high half: 7 and 3 give
// 3 * 2^32 + 7. Sorting by key therefore sorts by the lower id and then by the higher.
std::uint64_t PairKey(ColliderId a, ColliderId b) {
    return std::uint64_t(std::min(a, b)) << 32 | std::max(a, b);
}

// What the world keeps for one id. Bullet objects hold a raw pointer to it, so it must not move in
// memory; the map owns it through a `unique_ptr`, which keeps the address fixed when the map
// grows.
struct Collider {
    ColliderId id = kNoCollider;
    ColliderDesc desc;
    // The caller's wish, while `inWorld` tells whether Bullet has the object now. `Insert` and
    // `Extract` are the ones to change `inWorld`.
    bool enabled = true;
    bool inWorld = false;
    /// The shape's centre from the owner's origin, in the owner's axes and scale.
    Vec3 offset{};
    // Keeps the triangle data alive, since the scaled mesh shape only points at it. Declared
    // before the shape, so that it is released after it.
    std::shared_ptr<const CollisionMesh> mesh;
    /// A dynamic body's velocity as the step began, before contacts changed it.
    Vec3 velocityBefore{};
    std::unique_ptr<btCollisionShape> shape;
    /// A `btRigidBody` when dynamic. Declared after the shape, which it uses, so that it goes first.
    std::unique_ptr<btCollisionObject> object;

    bool IsDynamic() const { return desc.kind == BodyKind::Dynamic; }
    // Null unless dynamic. The cast holds because `Build` makes a `btRigidBody` for just this
    // kind, and the kind of a living collider changes only from static to kinematic.
    btRigidBody* Body() const { return IsDynamic() ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

// Null for an object that carries no collider, such as the probe of `OverlapSphere`.
const Collider* OwnerOf(const btCollisionObject* object) {
    return object ? static_cast<const Collider*>(object->getUserPointer()) : nullptr;
}

const Collider* OwnerOf(const btBroadphaseProxy* proxy) {
    return proxy ? OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

// The one rule for what queries see: the collider's layer must be in the filter's mask, and
// triggers are passed over unless asked for. It runs on broadphase proxies, so refused colliders
// cost no exact test.
bool Accepts(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    const Collider* collider = OwnerOf(proxy);
    return collider && (MaskOf(collider->desc.layer) & filter.layers) != 0 &&
           (filter.hitTriggers || !collider->desc.isTrigger);
}

// Makes the Bullet shape at its scaled size and reports through `offset` and `mesh` what the
// collider must keep beside it. Sizes use the scale without its sign, while centres use it with
// its sign, so a mirrored owner mirrors where the shape sits. A box of size 2 under a scale of -3
// gets a half extent of 3, and its centre changes sides.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vec3 scale, Vec3& offset,
                                            std::shared_ptr<const CollisionMesh>& mesh) {
    const Vec3 size = glm::abs(scale);
    mesh.reset();
    offset = Vec3(0);
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        offset = box->center * scale;
        return std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(box->size) * size * 0.5f, Vec3(kSmallest))));
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        offset = sphere->center * scale;
        // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 under a
        // scale of (1, 3, 2) becomes 1.5.
        const float largest = std::max({size.x, size.y, size.z});
        return std::make_unique<btSphereShape>(std::max(sphere->radius * largest, kSmallest));
    }
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        offset = capsule->center * scale;
        const int axis = std::clamp(capsule->axis, 0, 2);
        // The two axes across the capsule set its radius, again by the larger one. With axis 1
        // these are z and x.
        const float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
        const float radius = std::max(capsule->radius * across, kSmallest);
        // Bullet wants the length between the centres of the round ends, so both radii come off
        // the full height: height 2 and radius 0.5 leave 1. If the ends alone are taller than the
        // height, nothing is left and the capsule becomes a ball, taller than was asked for.
        const float straight = std::max(capsule->height * size[axis] - 2 * radius, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
    // The three other alternatives have returned by now, so this `get` cannot throw.
    const auto& meshShape = std::get<MeshShape>(shape);
    if (!meshShape.mesh) throw std::invalid_argument("A mesh collider needs a mesh");
    mesh = meshShape.mesh;
    btBvhTriangleMeshShape* triangles = mesh->Internals().shape.get();
    // A mesh without a triangle shape still gets a shape that touches nothing, so that the
    // collider has an object and a pose like the others.
    if (!triangles) return std::make_unique<btEmptyShape>();
    // The scaled shape refers to the mesh's own triangle tree instead of copying it, so colliders
    // of different scales can share one mesh.
    return std::make_unique<btScaledBvhTriangleMeshShape>(triangles, ToBt(scale));
}

/// Two colliders that touch or overlap at the end of a step; `a` has the lower id.
struct Touch {
    ColliderId a = kNoCollider;
    // With `a` the lower id, each pair has one form, and events can be built for `a` and mirrored
    // for `b`.
    ColliderId b = kNoCollider;
    /// Neither side is awake, so the pair is as it was and says nothing.
    bool dormant = false;
    Vec3 point{};
    /// Facing `a`.
    Vec3 normal{};
    float impulse = 0;
    // Bullet's signed distance: negative when the two overlap, so the smaller value is the deeper.
    float depth = 0;

    std::uint64_t Key() const { return PairKey(a, b); }
};

/// The layer matrix and the rule of which pairs are tested at all.
class PairFilter : public btOverlapFilterCallback {
public:
    bool LayersCollide(int a, int b) const { return (matrix[a] & MaskOf(b)) != 0; }
    // Writes both rows, because `LayersCollide` reads only the first layer's row and must answer
    // alike for (a, b) and (b, a). Layers must be in range; `PhysicsWorld` checks them.
    void SetLayersCollide(int a, int b, bool collide) {
        matrix[a] = collide ? matrix[a] | MaskOf(b) : matrix[a] & ~MaskOf(b);
        matrix[b] = collide ? matrix[b] | MaskOf(a) : matrix[b] & ~MaskOf(a);
    }

    // The static test comes before the trigger test, so a static trigger does not see static
    // colliders. A trigger otherwise pairs with anything its layer allows, a kinematic one
    // included, while two solid colliders need a dynamic one among them, since otherwise there is
    // nothing to push.
    bool MayPair(const Collider& a, const Collider& b) const {
        if (!LayersCollide(a.desc.layer, b.desc.layer)) return false;
        if (a.desc.kind == BodyKind::Static && b.desc.kind == BodyKind::Static) return false;
        if (a.desc.isTrigger || b.desc.isTrigger) return true;
        return a.IsDynamic() || b.IsDynamic();
    }

    // Bullet asks this when two bounds begin to overlap and then keeps the pair. A change to a
    // layer, a kind, a trigger flag or the matrix thus has no effect on standing pairs until the
    // collider is reinserted.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Collider* a = OwnerOf(proxy0);
        const Collider* b = OwnerOf(proxy1);
        return a && b && MayPair(*a, *b);
    }

private:
    std::array<LayerMask, kLayerCount> matrix = AllLayersEverywhere();

    static std::array<LayerMask, kLayerCount> AllLayersEverywhere() {
        std::array<LayerMask, kLayerCount> matrix;
        matrix.fill(kAllLayers);
        return matrix;
    }
};

// Keeps the closest accepted hit. Filtering inside the cast matters: a refused collider in front
// must not hide an accepted one behind it.
struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestRayResultCallback(from, to), filter(filter) {
        // Makes triangles that face away from the ray's start let it through, as `MeshShape`
        // promises.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }

    QueryFilter filter;
};

struct EveryRay : btCollisionWorld::AllHitsRayResultCallback {
    EveryRay(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : AllHitsRayResultCallback(from, to), filter(filter) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }

    QueryFilter filter;
};

// Collects the ids of what the probe touches. Bullet calls back for each contact point, so one
// collider can appear several times, and the caller has to remove the repeats.
struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const btCollisionObject* probe, const QueryFilter& filter) : probe(probe), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper* wrapper1, int, int) override {
        // Bullet also reports points where the surfaces are only near each other. A positive
        // distance is a gap, and 0 still counts as reaching in.
        if (point.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the one that is not the probe
        // is picked.
        const btCollisionObject* object = wrapper0->getCollisionObject();
        if (object == probe) object = wrapper1->getCollisionObject();
        if (const Collider* collider = OwnerOf(object)) found.push_back(collider->id);
        return 0;
    }

    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<ColliderId> found;
};

/// How far inside a trigger box a collider's bounds must lie for the pair to count as overlapping without asking
/// Bullet; nearer the box's faces Bullet decides.
constexpr btScalar kSurelyInside = 0.05f;

/// Whether the box (a trigger's shape) holds the whole of the other object's broadphase bounds, which hold its
/// shape with room to spare.
bool BoxHolds(const btCollisionObject& box, const btCollisionObject& other) {
    // Answers false for whatever it cannot settle cheaply, which only means that Bullet's full
    // test runs. False is therefore not a statement that the two are apart.
    if (box.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btBroadphaseProxy* proxy = other.getBroadphaseHandle();
    if (!proxy) return false;
    // A box with a half extent of 1 accepts bounds up to 0.95 from its centre. One with a half
    // extent of 0.05 or less has no inner part left and is refused below.
    const btVector3 half = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin() -
                           btVector3(1, 1, 1) * kSurelyInside;
    if (half.x() <= 0 || half.y() <= 0 || half.z() <= 0) return false;
    const btTransform toBox = box.getWorldTransform().inverse();
    // The bits of `corner` pick the low or high end on each axis, which gives the eight corners. A
    // box is convex, so if it holds all the corners it holds everything between them.
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 point((corner & 1) ? proxy->m_aabbMax.x() : proxy->m_aabbMin.x(),
                              (corner & 2) ? proxy->m_aabbMax.y() : proxy->m_aabbMin.y(),
                              (corner & 4) ? proxy->m_aabbMax.z() : proxy->m_aabbMin.z());
        const btVector3 local = toBox * point;
        if (std::abs(local.x()) > half.x() || std::abs(local.y()) > half.y() || std::abs(local.z()) > half.z())
            return false;
    }
    return true;
}

/// Bullet's dispatcher, which also keeps the trigger pairs of the step that were settled without it.
class Dispatcher : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        setNearCallback(NearCallback);
    }

    /// The pairs, by collider, found overlapping in this step without a manifold of Bullet's.
    std::vector<std::pair<ColliderId, ColliderId>> held;

private:
    /// A person standing in a district's trigger box puts each of his limbs deep inside it, step after step, and
    /// Bullet would measure every limb's depth in the box again. A limb wholly inside surely overlaps it, which is
    /// all a trigger asks. Only pairs of which neither side is moved by the physics are settled so: they never
    /// sleep, so their overlap is told every step.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto* object0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const Collider* first = OwnerOf(object0);
        const Collider* second = OwnerOf(object1);
        if (first && second && !first->IsDynamic() && !second->IsDynamic() &&
            dispatcher.needsCollision(object0, object1) &&
            ((first->desc.isTrigger && BoxHolds(*object0, *object1)) ||
             (second->desc.isTrigger && BoxHolds(*object1, *object0)))) {
            // The cast is right because the constructor of this class installs the callback.
            // Returning here skips Bullet's own test, so the pair gets no fresh points this step;
            // `GatherTouches` reads it from `held` instead.
            static_cast<Dispatcher&>(dispatcher).held.emplace_back(first->id, second->id);
            return;
        }
        defaultNearCallback(pair, dispatcher, info);
    }
};

}  // namespace

// Declaration order matters: the Bullet world is built on the configuration, dispatcher,
// broadphase and solver above it, and is destroyed before them.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::unordered_map<ColliderId, std::unique_ptr<Collider>> colliders;
    ColliderId lastId = kNoCollider;
    /// What touched at the end of the last step, by key.
    std::vector<Touch> touching;
    std::vector<PhysicsEvent> events;
    PhysicsEventHandler handler;

    Impl() {
        // Bullet multiplies the two sides' values by default, which makes a ball on plain ground never bounce.
        gCalculateCombinedRestitutionCallback = GreaterRestitution;
        // Both hooks are global variables of Bullet, so they apply to every Bullet world in the
        // process, not just this one.
        gCalculateCombinedFrictionCallback = MeanFriction;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Bullet then refreshes bounds only for objects that are awake. Static colliders are kept
        // asleep and cost nothing here, but whoever moves an object has to update its bounds, as
        // `SetPose` does.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
        world.setGravity(ToBt(kDefaultGravity));
    }

    // Members go in reverse order, so the colliders would be freed before the Bullet world, whose
    // destructor visits the objects still in it. Taking them out first prevents that.
    ~Impl() {
        for (auto& [id, collider] : colliders) Extract(*collider);
    }

    Collider* Find(ColliderId id) const {
        const auto found = colliders.find(id);
        return found == colliders.end() ? nullptr : found->second.get();
    }

    // Bullet places an object by its shape's centre, while the description places the owner's
    // origin. The offset is already scaled and only needs turning. `PoseOf` is the reverse.
    btTransform ShapeTransform(const Collider& collider) const {
        const Quat rotation = Normalized(collider.desc.pose.rotation);
        return btTransform(ToBt(rotation), ToBt(collider.desc.pose.position + rotation * collider.offset));
    }

    // Makes shape and object anew from the description. The old object must be out of the world by
    // now, and the caller inserts the new one. The old object goes first because it points at the
    // old shape.
    void Build(Collider& collider) {
        const ColliderDesc& desc = collider.desc;
        collider.object.reset();
        collider.shape = MakeShape(desc.shape, desc.scale, collider.offset, collider.mesh);
        if (desc.kind == BodyKind::Dynamic) {
            // Bullet treats a mass of 0 as a body that cannot move, so a dynamic collider gets a
            // tiny mass instead.
            const btScalar mass = std::max(desc.body.mass, kSmallest);
            btVector3 inertia(0, 0, 0);
            collider.shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, collider.shape.get(), inertia);
            info.m_startWorldTransform = ShapeTransform(collider);
            info.m_linearDamping = DampingFromDrag(desc.body.drag);
            info.m_angularDamping = DampingFromDrag(desc.body.angularDrag);
            info.m_linearSleepingThreshold = kSleepSpeed;
            info.m_angularSleepingThreshold = kSleepAngularSpeed;
            info.m_rollingFriction = kRollingFriction;
            auto body = std::make_unique<btRigidBody>(info);
            if (desc.body.freezeRotation) body->setAngularFactor(btVector3(0, 0, 0));
            if (!desc.body.useGravity) {
                // Bullet gives a body the world's gravity when it is added and again when the
                // world's gravity changes. The flag keeps the zero set on the next line from being
                // overwritten.
                body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body->setGravity(btVector3(0, 0, 0));
            }
            collider.object = std::move(body);
        } else {
            // Static and kinematic colliders are plain collision objects: they take part in
            // contacts and queries, but the solver has no body to move.
            collider.object = std::make_unique<btCollisionObject>();
            collider.object->setCollisionShape(collider.shape.get());
            collider.object->setWorldTransform(ShapeTransform(collider));
        }
        collider.object->setUserPointer(&collider);
        collider.object->setFriction(desc.material.friction);
        collider.object->setRestitution(desc.material.bounciness);
        ApplyFlags(collider);
    }

    // Clears the three flags it is in charge of before setting them, so it can run again after a
    // change of kind or trigger, and leaves Bullet's other flags alone. The state is forced
    // because the ordinary setter does not leave `DISABLE_DEACTIVATION`. On a dynamic collider
    // this also wakes the body.
    static void ApplyFlags(Collider& collider) {
        btCollisionObject& object = *collider.object;
        int flags = object.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (collider.desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (collider.desc.kind == BodyKind::Static) {
            object.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            // Asleep, so that Bullet never tests it against another static collider.
            object.forceActivationState(ISLAND_SLEEPING);
        } else if (collider.desc.kind == BodyKind::Kinematic) {
            object.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Kept awake even while it stands still. Bullet skips pairs of which both sides are
            // inactive, so a resting kinematic trigger would otherwise miss a static collider.
            object.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            object.setCollisionFlags(flags);
            object.forceActivationState(ACTIVE_TAG);
        }
    }

    // Does nothing for a disabled collider, so `Reinsert` and `Rebuild` may be called on one
    // without bringing it back into the world.
    void Insert(Collider& collider) {
        if (collider.inWorld || !collider.enabled) return;
        if (btRigidBody* body = collider.Body()) {
            world.addRigidBody(body);
        } else {
            world.addCollisionObject(collider.object.get());
        }
        collider.inWorld = true;
    }

    // Removal also drops the object's broadphase pairs and their manifolds. It leaves `touching`
    // alone, so a pair that the next step finds again goes on as a stay, and one that it does not
    // find gets its exit.
    void Extract(Collider& collider) {
        if (!collider.inWorld) return;
        if (btRigidBody* body = collider.Body()) {
            world.removeRigidBody(body);
        } else {
            world.removeCollisionObject(collider.object.get());
        }
        collider.inWorld = false;
    }

    /// Takes a collider out and puts it back, so that its pairs form again under the current rules.
    void Reinsert(Collider& collider) {
        Extract(collider);
        Insert(collider);
    }

    // Replaces shape and object where a patch would not do. The simulation moves a dynamic body
    // without writing to the description, so its present pose is saved there first, with the old
    // offset still in place; velocities are carried over by hand. `Extract` must come before
    // `Build`, which destroys the object the world points to.
    void Rebuild(Collider& collider) {
        const btRigidBody* old = collider.Body();
        const btVector3 velocity = old ? old->getLinearVelocity() : btVector3(0, 0, 0);
        const btVector3 spin = old ? old->getAngularVelocity() : btVector3(0, 0, 0);
        if (old) collider.desc.pose = PoseOf(collider);
        Extract(collider);
        Build(collider);
        if (btRigidBody* body = collider.Body()) {
            body->setLinearVelocity(velocity);
            body->setAngularVelocity(spin);
        }
        Insert(collider);
    }

    // For colliders that leave the world: their pairs vanish without an exit event. Erasing keeps
    // the rest in key order, which `WasTouching` and `DiffTouches` need.
    void ForgetPairs(ColliderId id) {
        std::erase_if(touching, [id](const Touch& touch) { return touch.a == id || touch.b == id; });
    }

    // For a dynamic collider the body is the truth, and the owner's origin is found by taking the
    // turned offset off the shape's centre. With an offset of (0, 1, 0) and the body at (0, 5, 0),
    // an unturned owner is at (0, 4, 0); turned half round about z, it is at (0, 6, 0).
    Pose PoseOf(const Collider& collider) const {
        if (!collider.IsDynamic()) return collider.desc.pose;
        const btTransform& transform = collider.object->getWorldTransform();
        const Quat rotation = ToQuat(transform.getRotation());
        return {ToVec(transform.getOrigin()) - rotation * collider.offset, rotation};
    }

    Vec3 VelocityOf(ColliderId id) const {
        const Collider* collider = Find(id);
        const btRigidBody* body = collider ? collider->Body() : nullptr;
        return body ? ToVec(body->getLinearVelocity()) : Vec3(0);
    }

    // Must run before the simulation, since by the time events are made the solver has already
    // changed the velocities of what collided.
    void RememberVelocities() {
        btAlignedObjectArray<btRigidBody*>& bodies = world.getNonStaticRigidBodies();
        for (int i = 0; i < bodies.size(); ++i) {
            auto* collider = static_cast<Collider*>(bodies[i]->getUserPointer());
            if (collider) collider->velocityBefore = ToVec(bodies[i]->getLinearVelocity());
        }
    }

    // Static and kinematic colliders count as still, even when their pose is being set each frame.
    Vec3 VelocityBefore(const Collider& collider) const {
        return collider.IsDynamic() ? collider.velocityBefore : Vec3(0);
    }

    // Turns Bullet's manifolds and the pairs in `held` into one entry for each touching pair, in
    // key order. It reads `touching`, so it must run before `DiffTouches` replaces that list.
    std::vector<Touch> GatherTouches() {
        std::vector<Touch> found;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* object0 = manifold->getBody0();
            const btCollisionObject* object1 = manifold->getBody1();
            const Collider* first = OwnerOf(object0);
            const Collider* second = OwnerOf(object1);
            if (!first || !second) continue;
            Touch touch{.a = std::min(first->id, second->id), .b = std::max(first->id, second->id)};
            // Bullet does not refresh a pair of which both sides are inactive. If it touched
            // before, it is carried along, or a stack that falls asleep would report exits; if
            // not, an old manifold must not start a contact.
            if (!object0->isActive() && !object1->isActive()) {
                touch.dormant = true;
                if (WasTouching(touch.Key())) found.push_back(touch);
                continue;
            }
            const btManifoldPoint* deepest = nullptr;
            for (int j = 0; j < manifold->getNumContacts(); ++j) {
                const btManifoldPoint& point = manifold->getContactPoint(j);
                // Of points at distances 0.02, 0.005 and -0.003, the first is too far to count and
                // the last is kept as the deepest. The impulse adds up all the points, whether or
                // not they are close enough.
                if (point.getDistance() < kContactOffset &&
                    (!deepest || point.getDistance() < deepest->getDistance())) {
                    deepest = &point;
                }
                touch.impulse += point.getAppliedImpulse();
            }
            // Bullet keeps a pair's points from step to step, and an old point can outlast the overlap it
            // came from. Nothing pushes on a trigger, so it may start afresh each step.
            const bool isTrigger = first->desc.isTrigger || second->desc.isTrigger;
            if (isTrigger) manifold->clearManifold();
            if (!deepest) continue;
            // A trigger's touch needs no details. From here on `deepest` only says that there was
            // a point; the manifold has just been cleared, so the point is not read.
            if (isTrigger) {
                found.push_back(touch);
                continue;
            }
            // Bullet's normal faces the first body; turn it to face `a`.
            const bool flipped = first->id != touch.a;
            touch.normal = ToVec(deepest->m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
            touch.point = ToVec((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) / 2);
            touch.depth = deepest->getDistance();
            found.push_back(touch);
        }
        // Depth, point and normal stay zero, as for the other trigger pairs. Should a pair also
        // have come from a manifold, the removal of repeats below leaves one entry.
        for (const auto& [first, second] : dispatcher.held) {
            found.push_back({.a = std::min(first, second), .b = std::max(first, second)});
        }
        dispatcher.held.clear();
        // The key order is what the binary search and the merge over `touching` rest on. Within a
        // pair the smallest distance comes first, and `unique` keeps the first.
        std::sort(found.begin(), found.end(), [](const Touch& x, const Touch& y) {
            return x.Key() != y.Key() ? x.Key() < y.Key() : x.depth < y.depth;
        });
        // A pair split over several manifolds keeps its deepest point.
        found.erase(
            std::unique(found.begin(), found.end(), [](const Touch& x, const Touch& y) { return x.Key() == y.Key(); }),
            found.end());
        return found;
    }

    // The search compares entries with a bare key in one generic lambda; the two `KeyOf` overloads
    // let it take either.
    bool WasTouching(std::uint64_t key) const {
        return std::binary_search(touching.begin(), touching.end(), key,
                                  [](const auto& x, const auto& y) { return KeyOf(x) < KeyOf(y); });
    }
    static std::uint64_t KeyOf(const Touch& touch) { return touch.Key(); }
    static std::uint64_t KeyOf(std::uint64_t key) { return key; }

    // Makes two events, one from each side. Only solid contacts that begin or go on carry details.
    // If `a` falls at 3 onto resting ground `b`, its relative velocity is (0, -3, 0) and that of
    // `b` is (0, 3, 0); the point and the impulse are the same for both.
    void AddEvents(ContactPhase phase, const Touch& touch) {
        const Collider* a = Find(touch.a);
        const Collider* b = Find(touch.b);
        if (!a || !b) return;
        const bool isTrigger = a->desc.isTrigger || b->desc.isTrigger;
        const bool detailed = !isTrigger && phase != ContactPhase::Exit;
        const Vec3 relative = VelocityBefore(*a) - VelocityBefore(*b);
        PhysicsEvent forA{.phase = phase,
                          .isTrigger = isTrigger,
                          .self = touch.a,
                          .other = touch.b,
                          .selfData = a->desc.userData,
                          .otherData = b->desc.userData};
        if (detailed) {
            forA.point = touch.point;
            forA.normal = touch.normal;
            forA.relativeVelocity = relative;
            forA.impulse = touch.impulse;
        }
        PhysicsEvent forB = forA;
        std::swap(forB.self, forB.other);
        std::swap(forB.selfData, forB.otherData);
        forB.normal = -forA.normal;
        forB.relativeVelocity = -forA.relativeVelocity;
        events.push_back(forA);
        events.push_back(forB);
    }

    /// Compares this step's pairs with the last step's, both in key order.
    void DiffTouches(std::vector<Touch> now) {
        // Events that were not handed out, as when no handler is set, are dropped here and do not
        // pile up.
        events.clear();
        auto before = touching.begin();
        for (const Touch& touch : now) {
            // Old pairs with a lower key than the current one cannot appear later in `now`, so
            // they have ended. From old keys {1-2, 1-3} and new keys {1-3, 2-4} come an exit for
            // 1-2, a stay for 1-3 and an enter for 2-4.
            for (; before != touching.end() && before->Key() < touch.Key(); ++before) {
                AddEvents(ContactPhase::Exit, *before);
            }
            const bool known = before != touching.end() && before->Key() == touch.Key();
            if (known) ++before;
            if (!known) {
                // A dormant pair cannot get here, since `GatherTouches` keeps one only if it
                // touched before. A known dormant pair is silent but stays in the list, so that it
                // goes on as a stay once a side wakes.
                AddEvents(ContactPhase::Enter, touch);
            } else if (!touch.dormant) {
                AddEvents(ContactPhase::Stay, touch);
            }
        }
        for (; before != touching.end(); ++before) AddEvents(ContactPhase::Exit, *before);
        // Comes last, because `before` walks through the old list until here.
        touching = std::move(now);
    }

    void Dispatch() {
        if (!handler) return;
        // The handler may call back into the world, even to change what is in it, so the events
        // are moved out and the loop runs over a list nothing else touches.
        const std::vector<PhysicsEvent> due = std::move(events);
        events.clear();
        for (const PhysicsEvent& event : due) {
            // Looked up again for each event, since the handler may have removed or disabled
            // either side during an earlier one. The event's user-data pointers were copied before
            // the handler ran, and this keeps those of a removed collider from being passed on.
            const Collider* self = Find(event.self);
            const Collider* other = Find(event.other);
            if (!self || !other || !self->enabled || !other->enabled) continue;
            handler(event);
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

// The checks throw before an id is used up. Should building the shape throw, as it does for a mesh
// collider without a mesh, nothing has entered the world or the map yet. The first id is 1, which
// leaves 0 for none.
ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc) {
    if (desc.layer < 0 || desc.layer >= kLayerCount) throw std::invalid_argument("A collider's layer is out of range");
    if (desc.kind == BodyKind::Dynamic && std::holds_alternative<MeshShape>(desc.shape)) {
        throw std::invalid_argument("A mesh collider cannot be dynamic");
    }
    auto collider = std::make_unique<Collider>();
    collider->id = ++impl->lastId;
    collider->desc = desc;
    impl->Build(*collider);
    impl->Insert(*collider);
    const ColliderId id = collider->id;
    impl->colliders.emplace(id, std::move(collider));
    return id;
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    const auto found = impl->colliders.find(id);
    if (found == impl->colliders.end()) return;
    // The object must leave Bullet's world before the erase frees it.
    impl->Extract(*found->second);
    impl->ForgetPairs(id);
    impl->colliders.erase(found);
}

bool PhysicsWorld::Contains(ColliderId id) const {
    return impl->Find(id) != nullptr;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Collider* collider = impl->Find(id);
    if (!collider || collider->enabled == enabled) return;
    collider->enabled = enabled;
    if (enabled) {
        impl->Insert(*collider);
    } else {
        impl->Extract(*collider);
        impl->ForgetPairs(id);
    }
}

void PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
    Collider* collider = impl->Find(id);
    if (!collider) return;
    const bool unmoved = pose.position == collider->desc.pose.position && pose.rotation == collider->desc.pose.rotation;
    // A dynamic collider is never skipped: its description holds the last pose that was set, not
    // where the simulation has since taken it, so an equal pose may still be a real move.
    if (unmoved && !collider->IsDynamic()) return;
    if (collider->desc.kind == BodyKind::Static) {
        collider->desc.kind = BodyKind::Kinematic;
        Impl::ApplyFlags(*collider);
        // As a static collider it had no pairs with other static ones. Going out and back in lets
        // pairs form under the rule for kinematic colliders, so a static trigger that is moved
        // begins to see static colliders.
        impl->Reinsert(*collider);
    }
    collider->desc.pose = pose;
    btCollisionObject& object = *collider->object;
    const btTransform transform = impl->ShapeTransform(*collider);
    object.setWorldTransform(transform);
    object.setInterpolationWorldTransform(transform);
    if (btRigidBody* body = collider->Body()) body->activate(true);
    // Queries and pair finding start from the broadphase bounds, and a ray cast before the next
    // step would otherwise look for the collider in its old place. Outside the world there are no
    // bounds to update; `Insert` computes them.
    if (collider->inWorld) impl->world.updateSingleAabb(&object);
}

Pose PhysicsWorld::GetPose(ColliderId id) const {
    const Collider* collider = impl->Find(id);
    return collider ? impl->PoseOf(*collider) : Pose{};
}

void PhysicsWorld::SetScale(ColliderId id, Vec3 scale) {
    Collider* collider = impl->Find(id);
    // The comparison is exact, so even a tiny change of scale rebuilds shape and object. A caller
    // that passes the same scale each frame pays nothing.
    if (!collider || collider->desc.scale == scale) return;
    collider->desc.scale = scale;
    impl->Rebuild(*collider);
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Collider* collider = impl->Find(id);
    if (!collider) return;
    // Throws before anything has changed, so the collider keeps its old shape.
    if (collider->IsDynamic() && std::holds_alternative<MeshShape>(shape)) {
        throw std::invalid_argument("A mesh collider cannot be dynamic");
    }
    collider->desc.shape = shape;
    impl->Rebuild(*collider);
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::invalid_argument("A collider's layer is out of range");
    Collider* collider = impl->Find(id);
    if (!collider || collider->desc.layer == layer) return;
    collider->desc.layer = layer;
    // Bullet decided the standing pairs by the old layer; reinserting makes it ask again.
    impl->Reinsert(*collider);
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Collider* collider = impl->Find(id);
    if (!collider || collider->desc.isTrigger == isTrigger) return;
    collider->desc.isTrigger = isTrigger;
    Impl::ApplyFlags(*collider);
    impl->Reinsert(*collider);
}

void PhysicsWorld::SetUserData(ColliderId id, void* userData) {
    if (Collider* collider = impl->Find(id)) collider->desc.userData = userData;
}

void* PhysicsWorld::UserData(ColliderId id) const {
    const Collider* collider = impl->Find(id);
    return collider ? collider->desc.userData : nullptr;
}

int PhysicsWorld::GetLayer(ColliderId id) const {
    const Collider* collider = impl->Find(id);
    return collider ? collider->desc.layer : 0;
}

// May differ from the kind the collider was added with, since a static one turns kinematic when
// moved. An unknown id also reads as static, so use `Contains` to tell the two apart.
BodyKind PhysicsWorld::Kind(ColliderId id) const {
    const Collider* collider = impl->Find(id);
    return collider ? collider->desc.kind : BodyKind::Static;
}

Bounds PhysicsWorld::WorldBounds(ColliderId id) const {
    const Collider* collider = impl->Find(id);
    if (!collider) return {};
    btVector3 min, max;
    // Taken from the shape and its transform, not from the broadphase, so it also works for a
    // disabled collider.
    collider->shape->getAabb(collider->object->getWorldTransform(), min, max);
    Bounds bounds;
    bounds.Encapsulate(ToVec(min));
    bounds.Encapsulate(ToVec(max));
    return bounds;
}

void PhysicsWorld::SetVelocity(ColliderId id, Vec3 velocity) {
    const Collider* collider = impl->Find(id);
    if (btRigidBody* body = collider ? collider->Body() : nullptr) {
        body->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so a new velocity would wait until something else
        // woke it. The other calls that push a body wake it for the same reason.
        body->activate(true);
    }
}

Vec3 PhysicsWorld::Velocity(ColliderId id) const {
    return impl->VelocityOf(id);
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, Vec3 radiansPerSecond) {
    const Collider* collider = impl->Find(id);
    if (btRigidBody* body = collider ? collider->Body() : nullptr) {
        body->setAngularVelocity(ToBt(radiansPerSecond));
        body->activate(true);
    }
}

Vec3 PhysicsWorld::AngularVelocity(ColliderId id) const {
    const Collider* collider = impl->Find(id);
    const btRigidBody* body = collider ? collider->Body() : nullptr;
    return body ? ToVec(body->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::AddImpulse(ColliderId id, Vec3 impulse) {
    const Collider* collider = impl->Find(id);
    if (btRigidBody* body = collider ? collider->Body() : nullptr) {
        body->applyCentralImpulse(ToBt(impulse));
        body->activate(true);
    }
}

void PhysicsWorld::AddImpulseAt(ColliderId id, Vec3 impulse, Vec3 point) {
    const Collider* collider = impl->Find(id);
    if (btRigidBody* body = collider ? collider->Body() : nullptr) {
        // Bullet wants the arm from the centre of mass in world axes, so a world point of (0, 2,
        // 0) on a body centred at (0, 1, 0) becomes (0, 1, 0). The centre of mass is the shape's
        // centre, which may lie away from the owner's origin.
        body->applyImpulse(ToBt(impulse), ToBt(point) - body->getCenterOfMassPosition());
        body->activate(true);
    }
}

bool PhysicsWorld::IsSleeping(ColliderId id) const {
    const Collider* collider = impl->Find(id);
    const btRigidBody* body = collider ? collider->Body() : nullptr;
    // False for static colliders too, although their objects are kept in Bullet's sleeping state:
    // only bodies count.
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(ColliderId id) {
    const Collider* collider = impl->Find(id);
    if (btRigidBody* body = collider ? collider->Body() : nullptr) body->activate(true);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (impl->filter.LayersCollide(a, b) == collide) return;
    impl->filter.SetLayersCollide(a, b, collide);
    // Pairs already formed were accepted under the old matrix, so all colliders go out and back
    // in. That costs time for each collider in the world, hence the early return when nothing
    // changes.
    for (auto& [id, collider] : impl->colliders) impl->Reinsert(*collider);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && impl->filter.LayersCollide(a, b);
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    impl->world.setGravity(ToBt(gravity));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter) const {
    const Vec3 direction = engine::Normalized(ray.direction);
    const float length = std::min(maxDistance, kMaxRayDistance);
    // Written as a negated comparison so that a NaN length is refused along with zero and negative
    // ones.
    if (direction == Vec3(0) || !(length > 0)) return std::nullopt;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + direction * length);
    NearestRay callback(from, to, filter);
    impl->world.rayTest(from, to, callback);
    const Collider* collider = OwnerOf(callback.m_collisionObject);
    if (!callback.hasHit() || !collider) return std::nullopt;
    return RaycastHit{.collider = collider->id,
                      .userData = collider->desc.userData,
                      .point = ToVec(callback.m_hitPointWorld),
                      .normal = engine::Normalized(ToVec(callback.m_hitNormalWorld)),
                      .distance = callback.m_closestHitFraction * length};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter) const {
    const Vec3 direction = engine::Normalized(ray.direction);
    const float length = std::min(maxDistance, kMaxRayDistance);
    if (direction == Vec3(0) || !(length > 0)) return {};
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + direction * length);
    EveryRay callback(from, to, filter);
    impl->world.rayTest(from, to, callback);

    std::vector<RaycastHit> hits;
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
        const Collider* collider = OwnerOf(callback.m_collisionObjects[i]);
        if (!collider) continue;
        const RaycastHit hit{.collider = collider->id,
                             .userData = collider->desc.userData,
                             .point = ToVec(callback.m_hitPointWorld[i]),
                             .normal = engine::Normalized(ToVec(callback.m_hitNormalWorld[i])),
                             .distance = callback.m_hitFractions[i] * length};
        // Bullet can report one collider several times, for instance once for each triangle the
        // ray crosses. Hits on a mesh at 9 and 4 become one hit at 4, in whichever order they
        // come.
        const auto same = std::find_if(hits.begin(), hits.end(),
                                       [&](const RaycastHit& other) { return other.collider == hit.collider; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.distance < same->distance) {
            *same = hit;
        }
    }
    // The hits arrive in no useful order. Equal distances fall back on the id, so the result is
    // the same each time.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return hits;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vec3 center, float radius, const QueryFilter& filter) const {
    btSphereShape sphere(std::max(radius, kSmallest));
    // The probe lives on the stack and is never added to the world; `contactTest` only compares it
    // with what is there.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    SphereOverlap callback(&probe, filter);
    impl->world.contactTest(&probe, callback);
    std::vector<ColliderId> found = std::move(callback.found);
    // Ids only grow, so sorting them gives the order in which the colliders were added, and it
    // puts repeats side by side for `unique`.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void PhysicsWorld::SetEventHandler(PhysicsEventHandler handler) {
    impl->handler = std::move(handler);
}

void PhysicsWorld::Step(float seconds) {
    // Zero, negative and NaN times do nothing at all: no events are made, and the pairs stay as
    // they were.
    if (!(seconds > 0)) return;
    impl->RememberVelocities();
    // With 0 as the limit of substeps, Bullet takes a single step of exactly this length instead
    // of splitting it into fixed ones. The comparison of touching pairs thus matches one
    // simulation step.
    impl->world.stepSimulation(seconds, 0);
    impl->DiffTouches(impl->GatherTouches());
    // Last, so that the handler finds the step finished and the list of touching pairs up to date,
    // and may then change the world.
    impl->Dispatch();
}

}  // namespace engine
