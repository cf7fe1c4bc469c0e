/*
 * Drives navigation regions, the dispatcher that picks one for a point, the agent group table and
 * the walking agents through small worlds built by hand. `Region` lays a flat square of mesh
 * inside a box collider and `Walker` stands an agent on it. Regions come first, since a walker is
 * expected to be set up, or already disabled, by the time the helper returns. The agent tests then
 * move a target or a transform, run a single frame and read the agent's fields to see what it
 * decided.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "gameplay/npc/NavRegions.h"
#include "gameplay/npc/NpcFixture.h"

namespace {

using NavRegions = NpcTest;

/// A square of ground `size` metres across around `centre`, as one navigation region named `name`.
NavManagerProvider& Region(const std::string& name, engine::Vec3 centre, float size = 20) {
    // With the default size of 20 the corners lie 10 m either side of the centre.
    const float h = size / 2;
    std::vector<engine::Vec3> vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    // The vertices are baked in world space while the box is sized about the object's position, so
    // both have to be shifted by the same centre to stay aligned.
    for (engine::Vec3& v : vertices) v += centre;
    // Two triangles share the diagonal from corner 0 to corner 2, and `areas` holds one entry per
    // triangle.
    std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3};
    std::vector<std::uint8_t> areas = {engine::kNavGroundArea, engine::kNavGroundArea};
    engine::GameObject* object = engine::GameObject::Create(name).Get();
    // Inactive until the collider and the mesh data are in place, so the region does not go live
    // with an empty `mNavmeshData`.
    object->SetActive(false);
    object->GetTransform()->SetPosition(centre);
    // The box is 4 m high, so round a centre at height 0 it reaches from -2 to 2.
    object->AddComponent<engine::BoxCollider>()->SetSize({size, 4, size});
    auto* region = object->AddComponent<NavManagerProvider>();
    region->mNavmeshData = std::make_shared<engine::NavMesh>(engine::BuildNavMeshBlob({vertices, indices, areas}));
    object->SetActive(true);
    return *region;
}

// Puts an agent of the given group at `at`. The position is set before the component is added, so
// the agent is not at the origin while it is being set up.
NormalAgent& Walker(engine::Vec3 at, std::uint8_t group = 0) {
    engine::GameObject* object = engine::GameObject::Create("walker").Get();
    object->GetTransform()->SetPosition(at);
    auto* agent = object->AddComponent<NormalAgent>();
    agent->ChangeGroup(group);
    return *agent;
}

TEST_F(NavRegions, AGroupTakesTheDefaultsOnceAndKeepsItsIdUnique) {
    AgentGroupSettings settings;
    EXPECT_TRUE(settings.AddGroup(3));
    EXPECT_TRUE(settings.AddGroup(5));
    EXPECT_FALSE(settings.AddGroup(3));
    ASSERT_EQ(settings.GroupCount(), 2);
    EXPECT_EQ(settings.GetGroupIndex(5), 1);
    EXPECT_EQ(settings.GetGroupIndex(4), -1);
    settings.SetGroup(0, 5);  // Held by the other index: nothing changes.
    EXPECT_EQ(settings.GetGroup(0), 3);
    // The table now holds 9 at index 0 and 5 at index 1; the checks that follow use index 1, whose
    // values still come from `AddGroup`.
    settings.SetGroup(0, 9);
    EXPECT_EQ(settings.GetGroup(0), 9);

    EXPECT_EQ(settings.GetAvoidanceType(1), AgentGroupSettings::DefaultAvoidance);
    EXPECT_EQ(settings.GetCrowdUpdateFlags(1), AgentGroupSettings::DefaultUpdateFlags);
    EXPECT_EQ(settings.GetCorridorPoolSize(1), 10);
    EXPECT_EQ(settings.GetPathPoolSize(1), 10);
    // Starts at 0 so that reading 5 afterwards proves the call wrote the group's ID.
    std::uint8_t id = 0;
    const AgentGroupSettings::AgentGroup group = settings.CreateAgentGroup(1, 256, 4, id);
    EXPECT_EQ(id, 5);
    EXPECT_FLOAT_EQ(group.crowd.maxSpeed, 2.8f) << "the crowd runs a group at its jog speed";
    EXPECT_FLOAT_EQ(group.walkSpeed, 1.5f);
    EXPECT_FLOAT_EQ(group.runSpeed, 3.5f);
    EXPECT_FLOAT_EQ(group.crowd.radius, 0.4f);
    EXPECT_FLOAT_EQ(group.crowd.height, 1.8f);
    EXPECT_FLOAT_EQ(group.crowd.separationWeight, 2);

    // Out-of-range values are pulled to the nearest bound rather than refused: 12 becomes 7, and
    // the negative speed and pool size become 0.
    settings.SetAvoidanceType(1, 12);
    EXPECT_EQ(settings.GetAvoidanceType(1), 7);
    settings.SetMaxRunSpeed(1, -1);
    EXPECT_EQ(settings.GetMaxRunSpeed(1), 0);
    settings.SetPathPoolSize(1, -3);
    EXPECT_EQ(settings.GetPathPoolSize(1), 0);

    // Removing index 0 slides group 5 down from index 1. The flat arrays must shrink in step,
    // leaving one group's worth: one stride of group data, two pool sizes and one flag entry.
    // Otherwise later indices would read another group's values.
    settings.RemoveGroup(0);
    ASSERT_EQ(settings.GroupCount(), 1);
    EXPECT_EQ(settings.GetGroup(0), 5);
    EXPECT_EQ(settings.mGroupData.size(), std::size_t(AgentGroupSettings::GroupStide));
    EXPECT_EQ(settings.mPoolData.size(), 2u);
    EXPECT_EQ(settings.mUpdateFlags.size(), 1u);
}

TEST_F(NavRegions, TheEditorsSettingsAreClampedAsTheyAreWritten) {
    engine::GameObject* object = engine::GameObject::Create("clamped").Get();
    auto* region = object->AddComponent<NavManagerProvider>();
    // One setter call and the field it lands in. Whole numbers are read as floats so that a single
    // table serves both kinds.
    struct Case {
        std::function<void()> write;
        std::function<float()> read;
        float expected;
    };
    // The lower bounds differ: 2 for the straight path, 1 for the other counts, zero for some
    // measures and a small positive value for those that may not be zero. The two extents rows
    // make the same call, showing that a zero x is raised while a valid z of 2 passes through
    // untouched.
    const std::vector<Case> cases = {
        {[&] { region->SetMaxStraightPathSize(1); }, [&] { return float(region->mMaxStraightPath); }, 2},
        {[&] { region->SetMaxPathSize(0); }, [&] { return float(region->mMaxPath); }, 1},
        {[&] { region->SetMaxQueryNodes(-5); }, [&] { return float(region->mMaxQueryNodes); }, 1},
        {[&] { region->SetMaxAgents(0); }, [&] { return float(region->mMaxAgents); }, 1},
        {[&] { region->SetMaxCrowdAgents(0); }, [&] { return float(region->mMaxCrowdAgents); }, 1},
        {[&] { region->SetMaxAgentRadius(-1); }, [&] { return region->mMaxAgentRadius; }, 0},
        {[&] { region->SetRadiusAt(0); }, [&] { return region->mRadiusAt; }, 0.0001f},
        {[&] { region->SetRadiusNear(-2); }, [&] { return region->mRadiusNear; }, 0.0001f},
        {[&] { region->SetHeightTolerance(0); }, [&] { return region->mHeightTolerance; }, 0.0001f},
        {[&] { region->SetTurnThreshold(-1); }, [&] { return region->mTurnThreshold; }, 0},
        {[&] { region->SetAngleAt(-1); }, [&] { return region->mAngleAt; }, 0},
        {[&] { region->SetExtents({0, -1, 2}); }, [&] { return region->mExtents.x; },
         std::numeric_limits<float>::min()},
        {[&] { region->SetExtents({0, -1, 2}); }, [&] { return region->mExtents.z; }, 2},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        cases[i].write();
        // Exact comparison works because a clamped field holds the bound itself, not a computed
        // value.
        EXPECT_EQ(cases[i].read(), cases[i].expected);
    }
    region->SetDebugEnabled(true);
    region->SetDebugEnabled(false);
    EXPECT_FALSE(region->mDebugMesh);
}

TEST_F(NavRegions, APointBelongsToTheFirstBoxThatHoldsItElseToTheNearestOrigin) {
    NavDispatcher& dispatcher = NavDispatcher::Instance();
    EXPECT_EQ(dispatcher.GetNavManagerProvider({0, 0, 0}), nullptr);
    // West covers x from -18 to 2 and east from -2 to 18, so they overlap between -2 and 2. The
    // order of these two calls decides who wins there.
    NavManagerProvider& west = Region("west", {-8, 0, 0});
    NavManagerProvider& east = Region("east", {8, 0, 0});
    Region("far", {0, 0, 200}, 200);
    EXPECT_EQ(dispatcher.GetNavManagerProvider({0, 0, 0}), &west) << "both boxes hold it";
    EXPECT_EQ(dispatcher.GetNavManagerProvider({5, 0, 0}), &east);
    // Outside every box: the nearest origin, though the far box's edge is only 10 m away.
    EXPECT_EQ(dispatcher.GetNavManagerProvider({0, 0, 90}), &west) << "as near as east: the first registered";
    // One metre off the middle breaks the tie: east's origin is 7 m away in x and west's 9 m, with
    // the same 90 m in z. The far origin is 110 m off in z.
    EXPECT_EQ(dispatcher.GetNavManagerProvider({1, 0, 90}), &east);
}

TEST_F(NavRegions, AnAgentPlansOnlyWhenItsClampedTargetMovesMoreThanItsRadius) {
    Region("ground", {0, 0, 0});
    NormalAgent& agent = Walker({2, 0, 2});
    ASSERT_TRUE(agent.IsSetUp());
    EXPECT_EQ(agent.targetPosition, engine::Vec3(2, 0, 2)) << "a target left at the origin means stay";

    agent.targetPosition = {0, 0, 5};
    runtime.RunFrames(1);
    EXPECT_EQ(agent.lastTargetPositionTmp, engine::Vec3(0, 0, 5));
    const float radius = AgentGroupSettings::Default()->GetAgentRadius(0);
    // The last planned target has x 0, so the distance is `radius` without rounding error, which
    // lets the test hit the boundary exactly.
    agent.targetPosition = {radius, 0, 5};
    runtime.RunFrames(1);
    EXPECT_EQ(agent.lastTargetPositionTmp, engine::Vec3(0, 0, 5)) << "exactly a radius away: no new plan";
    // The move is measured from the last planned target, not from the previous frame's. Since that
    // frame the target has shifted by only 0.01, but from the planned x of 0 it is now just over a
    // radius away.
    agent.targetPosition = {radius + 0.01f, 0, 5};
    runtime.RunFrames(1);
    EXPECT_EQ(agent.lastTargetPositionTmp, agent.targetPosition);

    agent.targetPosition = {40, 0, 5};  // Beyond the box: the box's edge.
    runtime.RunFrames(1);
    EXPECT_EQ(agent.targetPositionTmp, engine::Vec3(10, 0, 5));
}

TEST_F(NavRegions, AnAgentNearTheBoxOfItsTargetsRegionIsHandedOverToIt) {
    NavManagerProvider& west = Region("west", {-10, 0, 0});
    // West's box ends at x 0 and east's begins at 0.2, so no point lies in both and a handover has
    // to bridge the gap.
    NavManagerProvider& east = Region("east", {10.2f, 0, 0});
    NormalAgent& agent = Walker({-1, 0, 0});
    ASSERT_EQ(agent.srcManagerProvider.TryGet(), &west);
    agent.targetPosition = {15, 0, 0};
    runtime.RunFrames(1);
    EXPECT_EQ(agent.srcManagerProvider.TryGet(), &west) << "over a metre from the east box: not yet";
    // From x -0.1 the east box is 0.3 m away, against 1.2 m from the starting place. The target
    // stays as it was, so the agent's position alone brings the handover about.
    agent.GetTransform()->SetPosition({-0.1f, 0, 0});  // Within its radius and 0.1 of it.
    runtime.RunFrames(1);
    EXPECT_EQ(agent.srcManagerProvider.TryGet(), &east);
    EXPECT_TRUE(agent.IsSetUp());
}

TEST_F(NavRegions, AnAgentThatCannotBeSetUpSaysWhyAndStandsDown) {
    Region("ground", {0, 0, 0});
    NormalAgent& lost = Walker({2, 0, 2}, 7);  // No such group in the region.
    EXPECT_FALSE(lost.IsEnabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "walker: Failed navigation initialization. Could not get navigation agent from manager."),
              1);
    // A disabled agent still answers queries, with an invalid point instead of a position.
    EXPECT_FALSE(lost.GetNearestPoint({2, 0, 2}).IsValid());
    engine::SceneRuntime::Get().DestroyImmediate(lost.GetGameObject());

    // Height 50 is outside the box, which ends at 2, yet the nearest-origin rule still finds the
    // region. The failure is therefore the step of placing the agent on the mesh, and it logs a
    // different message.
    NormalAgent& off = Walker({2, 50, 2});  // Far above the mesh.
    EXPECT_FALSE(off.IsEnabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "walker: Failed to constrain position to the navigation mesh."), 1);
}

}  // namespace
