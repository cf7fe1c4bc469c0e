/*
 * Exercises the physics world directly, without scene objects: tests add colliders from
 * descriptions, set poses or velocities, step by 0.02 s and then query or count events. An
 * EventLog installed on a world stores the events in order, and a pair is reported to both sides,
 * once with each collider as self. Queries use the latest poses without a step, whereas events and
 * the motion of dynamic bodies come from Step. Most expected numbers can be worked out from shape
 * sizes, speeds and the step length.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gmock/gmock.h>

#include "engine/physics/CollisionMesh.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

constexpr float kStep = 0.02f;

// The size is the full extent and the position is the centre: height 1 at y -0.5 puts the top at
// 0.
ColliderDesc Box(Vec3 position, Vec3 size, BodyKind kind = BodyKind::Static) {
    return {.shape = BoxShape{.size = size}, .kind = kind, .pose = {.position = position}};
}

ColliderDesc Trigger(Vec3 position, Vec3 size, BodyKind kind = BodyKind::Static) {
    // Built from Box so that a trigger differs from a solid box by the flag alone.
    ColliderDesc desc = Box(position, size, kind);
    desc.isTrigger = true;
    return desc;
}

/// Records every event of every step.
struct EventLog {
    explicit EventLog(PhysicsWorld& world) {
        // The handler keeps a pointer to this log, so the log must stay in place while the world
        // steps. A later SetEventHandler call takes over from it.
        world.SetEventHandler([this](const PhysicsEvent& event) { events.push_back(event); });
    }

    // The order of the ids matters: swapping self and other counts what the other side was told.
    int Count(ColliderId self, ColliderId other, ContactPhase phase) const {
        return int(std::count_if(events.begin(), events.end(), [&](const PhysicsEvent& event) {
            return event.self == self && event.other == other && event.phase == phase;
        }));
    }

    std::vector<PhysicsEvent> events;
};

TEST(Layers, TheGamesNamedLayersAndMasksOfThem) {
    EXPECT_EQ(LayerIndex("Ignore Raycast"), int(Layer::IgnoreRaycast));
    EXPECT_EQ(LayerIndex("Nav"), 14);
    EXPECT_EQ(LayerName(int(Layer::Player1)), "Player1");
    // Names must match exactly: the layer is spelled with a space, so the form without one finds
    // nothing.
    EXPECT_EQ(LayerIndex("IgnoreRaycast"), std::nullopt);
    // An index without a name gives an empty name instead of an error.
    EXPECT_EQ(LayerName(20), "");
    EXPECT_EQ(AllLayersExcept({"Nav"}), kAllLayers & ~MaskOf(Layer::Nav));
    EXPECT_EQ(LayerMaskOf({"Scene1", "Scene2"}), MaskOf(Layer::Scene1) | MaskOf(Layer::Scene2));
    EXPECT_EQ(kDefaultQueryLayers & MaskOf(Layer::IgnoreRaycast), 0u);
    // An unknown name throws; a mask that dropped it quietly would filter wrongly with no sign of
    // why.
    EXPECT_THROW(LayerMaskOf({"Sky"}), std::invalid_argument);
}

TEST(PhysicsWorld, RayHitsAKinematicCapsuleWhereItsLatestPosePutIt) {
    PhysicsWorld world;
    // Only its address is used, to show that a hit returns the pointer given with the collider.
    int person = 0;
    const ColliderId capsule = world.AddCollider(
        {.shape = CapsuleShape{.center = {0, 1, 0}, .radius = 0.3f}, .kind = BodyKind::Kinematic, .userData = &person});
    const Ray atStart{{0, 1.5f, -10}, kForward};
    const Ray atThree{{3, 1.5f, -10}, kForward};
    ASSERT_TRUE(world.Raycast(atStart, 100));

    // No step between moving and asking: the aim ray must see where people are this frame.
    world.SetPose(capsule, {.position = {3, 0, 0}});
    EXPECT_FALSE(world.Raycast(atStart, 100));
    const auto hit = world.Raycast(atThree, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, capsule);
    EXPECT_EQ(hit->userData, &person);
    // The ray starts 10 before the axis and meets the surface 0.3 sooner, at 9.7. The same ray
    // limited to 9.5 therefore misses below.
    EXPECT_NEAR(hit->distance, 9.7f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->point, Vec3(3, 1.5f, -0.3f)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, -kForward), 0, 0.01f);
    EXPECT_FALSE(world.Raycast(atThree, 9.5f));

    // Lying down along x after a step, turned by its pose: the ray at its top now passes over it.
    world.SetPose(capsule, {.position = {3, 0, 0}, .rotation = AngleAxis(90, kForward)});
    world.Step(kStep);
    EXPECT_FALSE(world.Raycast(atThree, 100));
    // The capsule's centre lies 1 above its pose, and the quarter turn swings it out sideways to y
    // 0, where this ray runs.
    EXPECT_TRUE(world.Raycast({{3, 0, -10}, kForward}, 100));
}

TEST(PhysicsWorld, LayerMasksAndTriggersFilterQueries) {
    PhysicsWorld world;
    // The ray meets four boxes in line: the trigger at 2, the Scene1 box at 5, the plain box at 10
    // and the Ignore Raycast box at 15. The filter alone decides which of them answer.
    ColliderDesc nearDesc = Box({0, 0, 5}, Vec3(1));
    nearDesc.layer = int(Layer::Scene1);
    const ColliderId nearBox = world.AddCollider(nearDesc);
    const ColliderId farBox = world.AddCollider(Box({0, 0, 10}, Vec3(1)));
    const ColliderId volume = world.AddCollider(Trigger({0, 0, 2}, Vec3(1)));
    ColliderDesc hiddenDesc = Box({0, 0, 15}, Vec3(1));
    hiddenDesc.layer = int(Layer::IgnoreRaycast);
    const ColliderId hidden = world.AddCollider(hiddenDesc);
    const Ray ray{{0, 0, 0}, kForward};

    // The trigger is nearer, but the default filter passes over it.
    EXPECT_EQ(world.Raycast(ray, 100)->collider, nearBox);
    EXPECT_EQ(world.Raycast(ray, 100, {.layers = AllLayersExcept({"Scene1"})})->collider, farBox);
    EXPECT_EQ(world.Raycast(ray, 100, {.layers = kAllLayers, .hitTriggers = true})->collider, volume);
    EXPECT_FALSE(world.Raycast(ray, 100, {.layers = MaskOf(Layer::Nav)}));
    EXPECT_THAT(world.RaycastAll(ray, 100),
                ElementsAre(Field(&RaycastHit::collider, nearBox), Field(&RaycastHit::collider, farBox)));
    // Naming all layers also brings in Ignore Raycast, which the default mask leaves out, so the
    // farthest box is now the last hit.
    EXPECT_THAT(world.RaycastAll(ray, 100, {.layers = kAllLayers}).back(), Field(&RaycastHit::collider, hidden));

    // The facing sides of the two boxes are at 5.5 and 9.5, each 2 from the centre. Radius 3
    // reaches both and 1.9 reaches neither.
    EXPECT_THAT(world.OverlapSphere({0, 0, 7.5f}, 3), ElementsAre(nearBox, farBox));
    EXPECT_THAT(world.OverlapSphere({0, 0, 7.5f}, 3, {.layers = MaskOf(Layer::Default)}), ElementsAre(farBox));
    EXPECT_THAT(world.OverlapSphere({0, 0, 7.5f}, 1.9f), ElementsAre());
    EXPECT_THAT(world.OverlapSphere({0, 0, 2}, 0.1f, {.hitTriggers = true}), ElementsAre(volume));
}

TEST(PhysicsWorld, MeshCollidersAnswerOncePerColliderAndOnlyFromTheFront) {
    // Two walls facing -z, one behind the other, in one mesh; a wall facing +z in another.
    const std::vector<Vec3> vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0},
                                        {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}};
    const std::vector<std::uint32_t> twoWalls = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    // The first wall's corners in the opposite order, which turns its front to +z.
    const std::vector<std::uint32_t> backWall = {0, 2, 1, 0, 3, 2};
    PhysicsWorld world;
    const ColliderId walls = world.AddCollider(
        {.shape = MeshShape{std::make_shared<CollisionMesh>(vertices, twoWalls)}, .pose = {.position = {0, 0, 5}}});
    const ColliderId back = world.AddCollider(
        {.shape = MeshShape{std::make_shared<CollisionMesh>(vertices, backWall)}, .pose = {.position = {0, 0, 8}}});
    const ColliderId box = world.AddCollider(Box({0, 0, 12}, Vec3(1)));

    // Passes the walls at 5 and 6, the back wall at 8 and the box at 12. The point is off the line
    // x = y, the edge shared by a wall's two triangles, so one triangle of each wall is crossed.
    const std::vector<RaycastHit> hits = world.RaycastAll({{0.2f, 0.1f, 0}, kForward}, 100);
    ASSERT_THAT(hits, ElementsAre(Field(&RaycastHit::collider, walls), Field(&RaycastHit::collider, box)));
    // Of the two walls in the mesh, the nearer one is reported.
    EXPECT_NEAR(hits[0].distance, 5, 1e-3f);
    EXPECT_NEAR(glm::distance(hits[0].normal, -kForward), 0, 1e-3f);
    EXPECT_EQ(world.Raycast({{0, 0, 20}, -kForward}, 100)->collider, box);
    // Seen from the other side, the wall at 8 shows its front and stops the ray, while the walls
    // at 5 and 6 would show their backs.
    EXPECT_EQ(world.Raycast({{0, 0, 10}, -kForward}, 100)->collider, back);
    // Both walls are 0.5 from the centre and within the radius, yet the collider is listed once.
    EXPECT_THAT(world.OverlapSphere({0, 0, 5.5f}, 0.6f), ElementsAre(walls));

    // Refused inputs: a shape without a mesh, a mesh on a dynamic body and, last, index 8 where
    // eight vertices allow 0 to 7.
    EXPECT_THROW(world.AddCollider({.shape = MeshShape{}}), std::invalid_argument);
    EXPECT_THROW(world.AddCollider({.shape = MeshShape{std::make_shared<CollisionMesh>(vertices, twoWalls)},
                                    .kind = BodyKind::Dynamic}),
                 std::invalid_argument);
    EXPECT_THROW(CollisionMesh(vertices, std::vector<std::uint32_t>{0, 1, 8}), std::invalid_argument);
}

// Mission rules wait for people moved by navigation and cars moved by their transform to enter trigger boxes.
struct MovedThroughTrigger {
    // Becomes the end of the test's name, so it must be letters and digits without spaces.
    const char* name;
    BodyKind mover;
    BodyKind trigger;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const MovedThroughTrigger& moved, std::ostream* out) {
    *out << moved.name;
}

class PhysicsTrigger : public ::testing::TestWithParam<MovedThroughTrigger> {};

TEST_P(PhysicsTrigger, ABoxMovedThroughItEntersOnceAndExitsOnceOnBothSides) {
    PhysicsWorld world;
    EventLog log(world);
    const ColliderId volume = world.AddCollider(Trigger({0, 0, 0}, {2, 2, 2}, GetParam().trigger));
    const ColliderId mover = world.AddCollider(Box({-5, 0, 0}, Vec3(1), GetParam().mover));

    float enteredAt = 0, exitedAt = 0;
    for (float x = -5; x <= 5; x += 0.1f) {
        world.SetPose(mover, {.position = {x, 0, 0}});
        world.Step(kStep);
        // Zero stands for not entered yet. That works because the crossings lie near -1.5 and 1.5;
        // the check keeps the first x, as the count stays at 1 afterwards.
        if (log.Count(volume, mover, ContactPhase::Enter) == 1 && enteredAt == 0) enteredAt = x;
        if (log.Count(volume, mover, ContactPhase::Exit) == 1 && exitedAt == 0) exitedAt = x;
    }
    for (const auto& [self, other] : {std::pair{volume, mover}, std::pair{mover, volume}}) {
        EXPECT_EQ(log.Count(self, other, ContactPhase::Enter), 1);
        EXPECT_EQ(log.Count(self, other, ContactPhase::Exit), 1);
        // The overlap lasts about 3 m, some 30 steps, so more than 10 is an easy bound.
        EXPECT_GT(log.Count(self, other, ContactPhase::Stay), 10);
    }
    // The half sizes 1 and 0.5 add up to 1.5. The tolerance is one step of 0.1 and a little for
    // rounding.
    EXPECT_NEAR(enteredAt, -1.5f, 0.11f);
    EXPECT_NEAR(exitedAt, 1.5f, 0.11f);
    EXPECT_TRUE(
        std::all_of(log.events.begin(), log.events.end(), [](const PhysicsEvent& event) { return event.isTrigger; }));
}

// In the Car case neither body is kinematic or dynamic, so being moved by SetPose must be enough
// to raise the same events.
INSTANTIATE_TEST_SUITE_P(Movers, PhysicsTrigger,
                         ::testing::Values(MovedThroughTrigger{"Person", BodyKind::Kinematic, BodyKind::Static},
                                           MovedThroughTrigger{"Car", BodyKind::Static, BodyKind::Static},
                                           MovedThroughTrigger{"CarriedTrigger", BodyKind::Kinematic,
                                                               BodyKind::Kinematic}),
                         [](const auto& info) { return std::string(info.param.name); });

// A district's navigation box is a trigger that holds every person standing in it, limb by limb; a limb deep
// inside is known to overlap it without a closer test, and the handover at its faces must not show.
TEST(PhysicsWorld, LimbsWalkedThroughATurnedDistrictTriggerOverlapItWithoutAGap) {
    PhysicsWorld world;
    EventLog log(world);
    const Quat turn = AngleAxis(60, kUp);
    // Half sizes are 20, 10 and 5, with the long side along the box's own x.
    const ColliderId district =
        world.AddCollider({.shape = BoxShape{.size = {40, 20, 10}}, .isTrigger = true, .pose = {.rotation = turn}});
    const std::vector<ColliderShape> limbs{BoxShape{.size = {0.3f, 0.2f, 0.2f}}, SphereShape{.radius = 0.12f},
                                           CapsuleShape{.radius = 0.08f, .height = 0.5f}};
    std::vector<ColliderId> ids;
    for (const ColliderShape& limb : limbs)
        ids.push_back(world.AddCollider({.shape = limb, .kind = BodyKind::Kinematic}));

    // Outside the turned box, though within the box it would be unturned: no overlap.
    const Vec3 beside = turn * Vec3(0, 0, 6);
    // Checks the setup: the turn puts the point about 5.2 out in x and 3 in z, inside the unturned
    // box. In the box's own frame it is still 6 out in z, beyond the half size of 5.
    ASSERT_TRUE(std::abs(beside.x) < 20 && std::abs(beside.z) < 5);
    for (const ColliderId id : ids) world.SetPose(id, {.position = beside});
    for (int i = 0; i < 5; ++i) world.Step(kStep);
    EXPECT_TRUE(log.events.empty());

    for (float x = -25; x <= 25; x += 0.1f) {
        // The limbs travel along the box's own long axis and are turned with it, 3 above its
        // centre and so well inside its height.
        for (const ColliderId id : ids) world.SetPose(id, {.position = turn * Vec3(x, 3, 0), .rotation = turn});
        world.Step(kStep);
    }
    for (const ColliderId id : ids) {
        // A gap on the way through would show as a second enter and exit. The stays below follow
        // from 40 m at 0.1 m a step, with a margin for the limbs' own size.
        EXPECT_EQ(log.Count(district, id, ContactPhase::Enter), 1);
        EXPECT_EQ(log.Count(district, id, ContactPhase::Exit), 1);
        // In from about -20 to 20, and heard staying every step of it.
        EXPECT_NEAR(log.Count(district, id, ContactPhase::Stay), 400, 6);
    }
}

TEST(PhysicsWorld, DisablingOrRemovingAColliderEndsItsPairsWithoutEvents) {
    PhysicsWorld world;
    EventLog log(world);
    const ColliderId volume = world.AddCollider(Trigger({0, 0, 0}, {2, 2, 2}));
    const ColliderId person = world.AddCollider(Box({0, 0, 0}, Vec3(1), BodyKind::Kinematic));
    const ColliderId other = world.AddCollider(Box({0.2f, 0, 0}, Vec3(1), BodyKind::Kinematic));
    world.Step(kStep);
    ASSERT_EQ(log.Count(volume, person, ContactPhase::Enter), 1);

    world.SetEnabled(person, false);
    world.Step(kStep);
    // Disabling ends the pair silently: no exit is reported, so a listener cannot count on one.
    EXPECT_EQ(log.Count(volume, person, ContactPhase::Exit), 0);
    world.SetEnabled(person, true);
    world.Step(kStep);
    // The ended pair is forgotten, so enabling the collider in the same place counts as a new
    // enter.
    EXPECT_EQ(log.Count(volume, person, ContactPhase::Enter), 2);

    // A handler that removes a collider mid-step does not hear from it again.
    log.events.clear();
    // Takes the place of the log's own handler but fills the same list, so Count still works. It
    // runs for each event, so it also removes a collider that is already gone, which the world
    // must accept.
    world.SetEventHandler([&](const PhysicsEvent& event) {
        log.events.push_back(event);
        world.RemoveCollider(other);
    });
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_FALSE(world.Contains(other));
    // One is allowed, since the very first event may be about this collider; it is removed during
    // that call.
    EXPECT_LE(std::count_if(log.events.begin(), log.events.end(),
                            [&](const PhysicsEvent& event) { return event.self == other || event.other == other; }),
              1);
    // The remaining pair is undisturbed by the removal and stays through both steps.
    EXPECT_EQ(log.Count(volume, person, ContactPhase::Stay), 2);
}

TEST(PhysicsWorld, ABallBouncesOffTheGroundAndComesToRest) {
    PhysicsWorld world;
    EventLog log(world);
    const ColliderId ground = world.AddCollider(Box({0, -0.5f, 0}, {20, 1, 20}));
    const ColliderId ball = world.AddCollider({.shape = SphereShape{.radius = 0.25f},
                                               .kind = BodyKind::Dynamic,
                                               .pose = {.position = {0, 3, 0}},
                                               .material = {.bounciness = 0.6f},
                                               .body = {.mass = 0.4f}});

    float highestAfterFirstBounce = 0;
    int steps = 0;
    // Ends when the ball falls asleep; the limit of 1000 steps, 20 s, keeps a ball that never
    // settles from looping forever.
    for (; steps < 1000 && !world.IsSleeping(ball); ++steps) {
        world.Step(kStep);
        // Heights count from the first touch on, otherwise the drop from 3 would be taken for the
        // bounce.
        if (log.Count(ball, ground, ContactPhase::Enter) > 0) {
            highestAfterFirstBounce = std::max(highestAfterFirstBounce, world.GetPose(ball).position.y);
        }
    }
    EXPECT_LT(steps, 1000) << "the ball never fell asleep";
    EXPECT_GT(highestAfterFirstBounce, 0.6f);
    // A bounce breaks the contact, so each new landing is another enter. Both sides must count the
    // same number.
    EXPECT_GE(log.Count(ball, ground, ContactPhase::Enter), 3);
    EXPECT_EQ(log.Count(ground, ball, ContactPhase::Enter), log.Count(ball, ground, ContactPhase::Enter));
    // At rest the centre is one radius above the ground's top at 0.
    EXPECT_NEAR(world.GetPose(ball).position.y, 0.25f, 0.02f);
    EXPECT_LT(glm::length(world.Velocity(ball)), 0.1f);

    // Takes the first event told to the ball, because normal and relative velocity are checked
    // from its side: the normal points up at it and it arrives moving down.
    const auto firstHit = std::find_if(log.events.begin(), log.events.end(),
                                       [&](const PhysicsEvent& event) { return event.self == ball; });
    ASSERT_NE(firstHit, log.events.end());
    EXPECT_FALSE(firstHit->isTrigger);
    EXPECT_GT(firstHit->normal.y, 0.99f);
    EXPECT_LT(firstHit->relativeVelocity.y, -5);
    EXPECT_NEAR(firstHit->point.y, 0, 0.05f);

    // A kick wakes it.
    world.SetVelocity(ball, {0, 5, 0});
    EXPECT_FALSE(world.IsSleeping(ball));
    world.Step(kStep);
    // One step at 5 m/s lifts it about 0.1 from its rest at 0.25.
    EXPECT_GT(world.GetPose(ball).position.y, 0.3f);
}

TEST(PhysicsWorld, AKickedBallFliesThroughAGoalsTriggerAndIsSeenEnteringIt) {
    PhysicsWorld world;
    EventLog log(world);
    const ColliderId goal = world.AddCollider(Trigger({0, 1, 10}, {6, 2, 1}));
    const ColliderId ball = world.AddCollider({.shape = SphereShape{.radius = 0.25f},
                                               .kind = BodyKind::Dynamic,
                                               .pose = {.position = {0, 1, 0}},
                                               .body = {.useGravity = false}});
    world.SetVelocity(ball, {0, 0, 15});
    // 60 steps of 0.3 m are 18 m, past the goal, which covers z 9.5 to 10.5. A step is shorter
    // than the goal is deep, so the ball cannot skip over it.
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    EXPECT_EQ(log.Count(goal, ball, ContactPhase::Enter), 1);
    EXPECT_EQ(log.Count(ball, goal, ContactPhase::Exit), 1);
    EXPECT_NEAR(world.Velocity(ball).z, 15, 1e-3f);
    EXPECT_GT(world.GetPose(ball).position.z, 15);
}

TEST(PhysicsWorld, TheLayerMatrixDecidesWhatTheBallLandsOn) {
    PhysicsWorld world;
    ColliderDesc water = Box({0, -0.5f, 0}, {20, 1, 20});
    water.layer = int(Layer::Water);
    world.AddCollider(water);
    // The floor beneath the water has its top at -5. A ball that ignores the water comes to rest
    // one radius above that, at -4.75.
    world.AddCollider(Box({0, -5.5f, 0}, {20, 1, 20}));
    ColliderDesc ballDesc{.shape = SphereShape{.radius = 0.25f}, .kind = BodyKind::Dynamic, .pose = {{0, 1, 0}}};
    ballDesc.layer = int(Layer::Effect);
    const ColliderId ball = world.AddCollider(ballDesc);

    world.SetLayersCollide(int(Layer::Effect), int(Layer::Water), false);
    // Asked with the layers the other way round: the setting holds for the pair in both orders.
    EXPECT_FALSE(world.LayersCollide(int(Layer::Water), int(Layer::Effect)));
    for (int i = 0; i < 150; ++i) world.Step(kStep);
    EXPECT_NEAR(world.GetPose(ball).position.y, -4.75f, 0.05f);
}

}  // namespace
}  // namespace engine
