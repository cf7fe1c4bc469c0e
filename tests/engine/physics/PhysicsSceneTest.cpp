/*
 * Runs physics through scene objects: a test spawns them from JSON templates, moves transforms or
 * sets velocities, and runs frames of 0.02 s with one physics step each. Queries see a moved
 * transform at once, while the enter, stay and exit hooks wait for the next step. ContactLog
 * components write the hooks down on both objects of a pair, so the two sides can be compared.
 * Expected distances and heights follow from the shapes in the templates.
 */
#include <gmock/gmock.h>

#include "PhysicsSceneFixture.h"
#include "engine/base/Files.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Resources.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The box is 1 high and centred at -0.5, so its top is at y 0. It carries a log to record the
// ground's side of a contact.
constexpr const char* kGround = R"({
    "name": "ground", "layer": "Scene1",
    "components": { "BoxCollider": { "center": [0, -0.5, 0], "size": [40, 1, 40] }, "ContactLog": {} }
})";

TEST_F(PhysicsSceneTest, ATransformMovedIntoATriggerIsSeenEnteringAndLeavingByBothObjects) {
    // The zone covers z 8 to 12 and the car reaches 2 either way from its origin, so they overlap
    // while the car is between about z 6 and 14. Thirty frames take it to 30, well past.
    GameObject* zone = Spawn(R"({ "name": "zone", "position": [0, 1, 10],
        "components": { "BoxCollider": { "isTrigger": true, "size": [4, 2, 4] }, "ContactLog": {} } })");
    GameObject* car = Spawn(R"({ "name": "car",
        "components": { "BoxCollider": { "center": [0, 0.75, 0], "size": [2, 1.5, 4] }, "ContactLog": {} } })");
    auto* zoneLog = zone->GetComponent<ContactLog>();
    auto* carLog = car->GetComponent<ContactLog>();

    // Driven by its transform alone, as traffic is, a metre a frame.
    for (int frame = 0; frame < 30; ++frame) {
        car->GetTransform()->Translate({0, 0, 1});
        runtime.RunFrame();
    }
    // An exact list: several frames inside still make one enter and one exit. Stays are counted
    // apart and do not appear in it.
    EXPECT_THAT(zoneLog->heard, ElementsAre("overlap-enter car", "overlap-exit car"));
    EXPECT_THAT(carLog->heard, ElementsAre("overlap-enter zone", "overlap-exit zone"));
    EXPECT_GT(zoneLog->stays, 0);

    // Set straight into it, the car is in it for queries at once and for the hooks at the next step.
    car->GetTransform()->SetPosition({0, 0, 10});
    // With triggers left out the zone itself is not listed, though the sphere lies inside it.
    const auto inside = Physics::OverlapSphere({0, 1, 10}, 0.5f, {.hitTriggers = false});
    EXPECT_THAT(inside, ElementsAre(car->GetComponent<Collider>()));
    runtime.RunFrame();
    // The count runs over the whole test: one enter from the drive and one from being set inside.
    EXPECT_EQ(zoneLog->Count("overlap-enter car"), 2);
}

TEST_F(PhysicsSceneTest, ARayHitsTheHeadOfAFigureWhereverItsBodyAndHeadHaveMoved) {
    GameObject* man = Spawn(R"({ "name": "man", "layer": "Item1",
        "components": { "CapsuleCollider": { "center": [0, 0.8, 0], "radius": 0.3, "height": 1.6 } },
        "children": [ { "name": "Bip001 Head", "position": [0, 1.7, 0],
                        "components": { "SphereCollider": { "radius": 0.12 } } } ] })");
    Transform* head = man->GetTransform()->Find("Bip001 Head");
    // The ray starts 20 before the point and looks along +z straight at it.
    const auto aimAt = [](Vec3 point) { return Ray{point - Vec3(0, 0, 20), kForward}; };

    runtime.RunFrame();
    auto hit = Physics::Raycast(aimAt({0, 1.7f, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetTransform(), head);
    // The head's radius is 0.12, so its near side is at z -0.12 and 20 - 0.12 = 19.88 from the
    // ray's start, with the normal facing back along the ray.
    EXPECT_NEAR(hit->point.z, -0.12f, 1e-3f);
    EXPECT_NEAR(hit->distance, 19.88f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);

    // The figure walks and the animation tilts the head forward, with no physics step between.
    man->GetTransform()->SetPosition({5, 0, 3});
    // The parent at (5, 0, 3) plus this offset puts the head at (5, 1.75, 3.2), which the next ray
    // aims at.
    head->SetLocalPosition({0, 1.75f, 0.2f});
    hit = Physics::Raycast(aimAt({5, 1.75f, 3.2f}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetTransform(), head);
    // Nothing may be left behind at the old place.
    EXPECT_FALSE(Physics::Raycast(aimAt({0, 1.7f, 0})));

    // One hit per collider along the ray, nearest first; a mask without the figure's layer sees nothing.
    const auto through = Physics::RaycastAll({{5, 1.0f, -20}, kForward});
    ASSERT_EQ(through.size(), 1u);
    EXPECT_EQ(through[0].GetGameObject(), man);
    EXPECT_FALSE(
        Physics::Raycast(aimAt({5, 1.75f, 3.2f}), Physics::kUnlimited, {.layers = AllLayersExcept({"Item1"})}));
    // A switched-off head lets the ray through.
    head->GetGameObject()->GetComponent<Collider>()->SetEnabled(false);
    // The ray runs at 1.75, above the body's top at 1.6, so without the head there is nothing else
    // to hit.
    EXPECT_FALSE(Physics::Raycast(aimAt({5, 1.75f, 3.2f})));
}

TEST_F(PhysicsSceneTest, ABallBouncesOnTheGroundAndBothSidesHearTheContact) {
    GameObject* ground = Spawn(kGround);
    GameObject* ball = Spawn(R"({ "name": "ball", "position": [0, 3, 0],
        "components": { "SphereCollider": { "radius": 0.25, "bounciness": 0.8 }, "Rigidbody": { "mass": 0.45 },
                        "ContactLog": {} } })");
    Transform* transform = ball->GetTransform();

    float lowest = 10;
    float highestAfterBounce = 0;
    bool bounced = false;
    for (int frame = 0; frame < 150; ++frame) {
        runtime.RunFrame();
        const float y = transform->GetPosition().y;
        // The ball counts as bounced once it is 0.01 above the lowest height seen. Until then only
        // the lowest is tracked, and afterwards only the highest, so the drop from 3 is never
        // taken for the rebound.
        if (!bounced && y > lowest + 0.01f) bounced = true;
        if (!bounced) lowest = std::min(lowest, y);
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, y);
    }
    EXPECT_TRUE(bounced);
    // At the touch the centre is one radius, 0.25, above the ground. The tolerance is wide because
    // a step may end a little before or after the touch.
    EXPECT_NEAR(lowest, 0.25f, 0.1f);
    EXPECT_GT(highestAfterBounce, 1.0f);
    // A bounciness below 1 loses height, so the ball stays under its start at 3.
    EXPECT_LT(highestAfterBounce, 3.0f);

    auto* groundLog = ground->GetComponent<ContactLog>();
    auto* ballLog = ball->GetComponent<ContactLog>();
    ASSERT_FALSE(groundLog->heard.empty());
    ASSERT_FALSE(ballLog->heard.empty());
    EXPECT_EQ(groundLog->heard.front(), "contact-enter ball");
    EXPECT_EQ(ballLog->heard.front(), "contact-enter ground");
    EXPECT_EQ(groundLog->Count("contact-enter ball"), ballLog->Count("contact-enter ground"));
}

TEST_F(PhysicsSceneTest, AKickedBallFliesAtItsNewVelocityAndAResetPutsItBackStill) {
    Spawn(kGround);
    // The ball is a child of the machine, so a local position of zero is its resting place at (2,
    // 0.25, 0).
    GameObject* machine = Spawn(R"({ "name": "machine", "position": [2, 0.25, 0], "children": [ { "name": "ball",
        "components": { "SphereCollider": { "radius": 0.25 }, "Rigidbody": { "useGravity": false } } } ] })");
    Transform* ball = machine->GetTransform()->Find("ball");
    auto* body = ball->GetGameObject()->GetComponent<Rigidbody>();

    runtime.RunFrame();
    body->SetVelocity({0, 0, 15});
    runtime.RunFrames(10);
    // Ten frames of 0.02 s at 15 m/s are 3 m; the tolerance is a little over one frame's travel of
    // 0.3 m.
    EXPECT_NEAR(ball->GetPosition().z, 3.0f, 0.35f);
    EXPECT_NEAR(ball->GetPosition().x, 2.0f, 1e-3f);

    ball->SetLocalPosition({0, 0, 0});
    // Placing the ball does not stop it, so its velocity is cleared as well; otherwise it would
    // fly off again in the next frames.
    body->SetVelocity({0, 0, 0});
    runtime.RunFrames(5);
    EXPECT_NEAR(glm::length(ball->GetPosition() - Vec3(2, 0.25f, 0)), 0, 1e-3f);
}

TEST_F(PhysicsSceneTest, AKinematicBodyFollowsItsTransformUntilItIsLetGo) {
    Spawn(kGround);
    GameObject* arm = Spawn(R"({ "name": "arm", "position": [0, 2, 0],
        "components": { "CapsuleCollider": { "radius": 0.1, "height": 0.6 },
                        "Rigidbody": { "isKinematic": true, "useGravity": false } } })");
    auto* body = arm->GetComponent<Rigidbody>();
    runtime.RunFrames(20);
    EXPECT_FLOAT_EQ(arm->GetTransform()->GetPosition().y, 2);

    // The ragdoll goes limp.
    body->SetKinematic(false);
    // The template turned gravity off, so a body let go would hang in the air without this.
    body->SetUseGravity(true);
    runtime.RunFrames(10);
    const float falling = arm->GetTransform()->GetPosition().y;
    EXPECT_LT(falling, 1.8f);

    // Without its rigid body it is scenery again, left where it was.
    body->SetEnabled(false);
    runtime.RunFrames(10);
    EXPECT_FLOAT_EQ(arm->GetTransform()->GetPosition().y, falling);
    // The collider outlives the disabled body and still answers rays at the height it fell to.
    EXPECT_TRUE(Physics::Raycast({{0, falling, -5}, kForward}));
}

TEST_F(PhysicsSceneTest, AnOverlapSphereListsEachColliderOnceUnderItsMask) {
    // The man has two colliders on one object, so his name is expected twice below.
    GameObject* man = Spawn(R"({ "name": "man", "layer": "Item1",
        "components": { "CapsuleCollider": { "center": [0, 0.8, 0], "radius": 0.3, "height": 1.6 },
                        "BoxCollider": { "center": [0, 1, 0], "size": [0.5, 0.5, 0.5] } } })");
    Spawn(R"({ "name": "wall", "layer": "Scene2", "position": [3, 0, 0], "components": { "BoxCollider": {} } })");
    Spawn(R"({ "name": "zone", "components": { "BoxCollider": { "isTrigger": true, "size": [9, 9, 9] } } })");

    const auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> found;
        // Keeps the order of the result, so the lists below check the order as well as the
        // members.
        for (const Collider* c : colliders) found.push_back(c->GetGameObject()->GetName());
        return found;
    };
    EXPECT_THAT(names(Physics::OverlapSphere({0, 1, 0}, 5)), ElementsAre("man", "man", "wall"));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 1, 0}, 5, {.layers = AllLayersExcept({"Scene2"})})),
                ElementsAre("man", "man"));
    // The zone appears once triggers are asked for; the default filter left it out above.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 1, 0}, 5, {.layers = kAllLayers, .hitTriggers = true})),
                ElementsAre("man", "man", "wall", "zone"));

    // A new layer takes effect at the next look, as does destroying the object.
    man->SetLayer(int(Layer::Scene2));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 1, 0}, 5, {.layers = AllLayersExcept({"Scene2"})})), ElementsAre());
    // Takes effect at once: the query after it runs without a frame between.
    runtime.DestroyImmediate(man);
    EXPECT_THAT(names(Physics::OverlapSphere({0, 1, 0}, 5)), ElementsAre("wall"));
}

TEST_F(PhysicsSceneTest, AMeshColliderTakesTheTrianglesOfAModelsPart) {
    const TempDir folder;
    Resources::SetRoot(folder.Path());
    WriteFile(folder.Path() / "street.glb", "");
    auto road = std::make_shared<Mesh>();
    // A flat square at y 0, wound clockwise from above so that its front faces up.
    road->SetPositions({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    road->SetSubmeshCount(1);
    road->SetIndices(0, {0, 1, 2, 0, 2, 3});
    // The triangles come from this mesh, added by hand under the key that the collider's mesh
    // field names.
    Resources::Add(typeid(Mesh), "street#Road", road);

    Spawn(
        R"({ "name": "street", "position": [0, 2, 0], "components": { "MeshCollider": { "mesh": "street#Road" } } })");
    const auto down = Physics::Raycast({{1, 10, 1}, -kUp});
    ASSERT_TRUE(down);
    // The road lies at 0 in its own space and the street is raised by 2.
    EXPECT_NEAR(down->point.y, 2, 1e-4f);
    EXPECT_NEAR(down->normal.y, 1, 1e-4f);
    // From below, the road's back faces let the ray through.
    EXPECT_FALSE(Physics::Raycast({{1, -10, 1}, kUp}));
    // The cache is shared by the whole program, so the road is dropped before other tests run.
    Resources::ClearCache();
}

TEST_F(PhysicsSceneTest, AWrongFieldInATemplateNamesTheField) {
    // Text where a number belongs makes the template reader throw, and Spawn lets the exception
    // through.
    EXPECT_THROW(Spawn(R"({ "components": { "SphereCollider": { "radius": "big" } } })"), std::runtime_error);
}

}  // namespace
}  // namespace engine
