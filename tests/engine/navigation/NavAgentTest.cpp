/*
 * Walks agents over a navigation mesh built from the block scene and checks their movement, their
 * events and their place in the crowd. An agent joins a NavManager with a group, the manager moves
 * the crowd once a frame, and the agent carries the result to its object's transform, or follows
 * the transform when it is manual. The fixture updates its manager in the Animation phase and
 * gathers the events in one list. Two further tests cover loading meshes through Resources and
 * moving an object along a named path.
 */
#include "engine/navigation/NavAgent.h"

#include <gmock/gmock.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/navigation/NavSceneFixture.h"
#include "engine/navigation/PathFollower.h"
#include "engine/navigation/RegisterNavigationTypes.h"
#include "engine/physics/PhysicsSceneFixture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The same number as "group" in the template text of Person below; the two have to be changed
// together.
constexpr std::uint8_t kWalk = 0;

/// The block scene's crowd, updated late in every frame as the game's regions do, with the agents' events
/// written down.
class NavAgentTest : public PhysicsSceneTest {
protected:
    NavAgentTest() {
        // Has to come before the first Spawn, which looks up "NavAgent" by name.
        RegisterNavigationTypes();
        // Agents can join only a group the crowd knows, so this one is set before any person is
        // made.
        manager.Crowd().SetGroup(kWalk, {.maxSpeed = 3});
        runtime.AddPhaseHandler(SceneRuntime::Phase::Animation, [this] { manager.Update(Time::DeltaTime()); });
    }

    /// A person at a point, with an agent that joined the crowd and reports to `events`.
    GameObject* Person(const std::string& name, Vec3 position) {
        // The name is pasted into the JSON as it stands, so it must not contain quotes or
        // backslashes.
        GameObject* person = Spawn(R"({ "name": ")" + name + R"(", "components": { "NavAgent": { "group": 0 },
            "CapsuleCollider": { "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8 }, "ContactLog": {} } })");
        // The position comes before Join, which looks for the mesh where the object stands and
        // fails if there is none.
        person->GetTransform()->SetPosition(position);
        auto* agent = person->GetComponent<NavAgent>();
        EXPECT_TRUE(agent->Join(manager, kWalk));
        agent->onNavEvent += [this](NavAgent& from, NavEvent event) { events.emplace_back(&from, event); };
        return person;
    }

    // Counts over all agents that Person made, not for a single one.
    int Count(NavEvent event) const {
        return int(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.second == event; }));
    }

    NavManager manager{std::make_shared<NavMesh>(NavScene().Blob())};
    std::vector<std::pair<NavAgent*, NavEvent>> events;
};

TEST_F(NavAgentTest, APersonWalksRoundTheBlockIntoATriggerReachesTheGoalOnceAndStandsStill) {
    // The box reaches from 5.5 to 8.5 in x and from -1.5 to 1.5 in z, so the goal at (7, 0, 0.3)
    // lies inside. The walker enters and stays, and no exit is heard.
    GameObject* zone = Spawn(R"({ "name": "zone", "position": [7, 1, 0],
        "components": { "BoxCollider": { "isTrigger": true, "size": [3, 2, 3] }, "ContactLog": {} } })");
    GameObject* person = Person("walker", {-8, 0, 0.3f});
    auto* agent = person->GetComponent<NavAgent>();
    agent->SetDestination({7, 0, 0.3f});

    bool enteredBlock = false;
    // The goal is 15 units off in a straight line, which takes at least 5 seconds at a speed of 3;
    // 600 frames leave time for the way round.
    for (int frame = 0; frame < 50 * 12; ++frame) {
        runtime.RunFrame();
        // Looked at after every frame, since a walker that cut through the block would still end
        // at the right place.
        enteredBlock |= NavScene::InsideBlock(person->GetTransform()->GetPosition());
    }
    EXPECT_FALSE(enteredBlock);
    // Matches the whole list, so a second ReachedGoal or any other event on the way would fail.
    EXPECT_THAT(events, ElementsAre(std::pair(agent, NavEvent::NewGoal), std::pair(agent, NavEvent::ReachedGoal)));
    EXPECT_NEAR(glm::length(person->GetTransform()->GetPosition() - Vec3(7, 0, 0.3f)), 0, 0.2f);
    EXPECT_THAT(zone->GetComponent<ContactLog>()->heard, ElementsAre("overlap-enter walker"));
    EXPECT_THAT(person->GetComponent<ContactLog>()->heard, ElementsAre("overlap-enter zone"));

    // From now on it stands.
    const Vec3 arrived = person->GetTransform()->GetPosition();
    runtime.RunFrames(100);
    // Compared exactly: once arrived, the agent must not even tremble.
    EXPECT_EQ(person->GetTransform()->GetPosition(), arrived);
    EXPECT_EQ(Count(NavEvent::ReachedGoal), 1);
}

TEST_F(NavAgentTest, AnInactivePersonGivesUpItsSlotAndADestroyedOneLeavesTheCrowd) {
    GameObject* person = Person("walker", {-8, 0, 0});
    auto* agent = person->GetComponent<NavAgent>();
    agent->SetDestination({8, 0, 8});
    runtime.RunFrames(10);
    const Vec3 hidden = person->GetTransform()->GetPosition();

    person->SetActive(false);
    runtime.RunFrames(10);
    EXPECT_TRUE(agent->IsSuspended());
    // The place in the crowd is given back while the person is hidden, but the agent takes one
    // again by itself when the object is active once more.
    EXPECT_EQ(manager.Crowd().SlotsInUse(), 0);
    EXPECT_EQ(person->GetTransform()->GetPosition(), hidden);

    person->SetActive(true);
    runtime.RunFrames(2);
    EXPECT_FALSE(agent->IsSuspended());
    // One event for each change, not one for every frame spent in that state.
    EXPECT_EQ(Count(NavEvent::NavSuspended), 1);
    EXPECT_EQ(Count(NavEvent::NavActivated), 1);

    runtime.DestroyImmediate(person);
    EXPECT_EQ(manager.AgentCount(), 0);
    EXPECT_EQ(manager.Crowd().AgentCount(), 0);
    // Two more frames show that the manager's update gets by without the destroyed agent.
    runtime.RunFrames(2);
}

TEST_F(NavAgentTest, AnAgentJoinsOnlyAGroupTheCrowdHasOnTheMeshAndWhileTheManagerHasRoom) {
    // The last argument is the number of agents it has room for: one.
    NavManager small(std::make_shared<NavMesh>(NavScene().Blob()), {}, 1);
    small.Crowd().SetGroup(kWalk, {});
    const auto agentAt = [](Vec3 position) {
        GameObject* person = GameObject::Create("person").Get();
        person->GetTransform()->SetPosition(position);
        return person->AddComponent<NavAgent>();
    };
    NavAgent* first = agentAt({-8, 0, 0});
    EXPECT_FALSE(first->Join(small, 7));
    // At z = 40 there is no mesh close enough to stand on.
    EXPECT_FALSE(agentAt({-8, 0, 40})->Join(small, kWalk));
    EXPECT_FALSE(first->IsJoined());
    // An agent that has not joined has no mesh to search; polygon 0 stands for nothing found.
    EXPECT_EQ(first->FindNearest({-8, 3, 0}).polygon, 0u);

    ASSERT_TRUE(first->Join(small, kWalk));
    EXPECT_TRUE(first->FindNearest({-8, 0.5f, 0}).IsValid());
    EXPECT_TRUE(first->NavPosition().IsValid());
    // Group and place are both good here, so the refusal comes from the full manager.
    EXPECT_FALSE(agentAt({8, 0, 0})->Join(small, kWalk));
    // Joining again in the same manager takes the place it gave up.
    EXPECT_TRUE(first->Join(small, kWalk));
    EXPECT_EQ(small.AgentCount(), 1);
}

TEST_F(NavAgentTest, AManualPersonIsWhereverItsTransformIsPut) {
    GameObject* carried = Person("carried", {-5, 0, 0});
    auto* agent = carried->GetComponent<NavAgent>();
    agent->SetManual(true);
    // A jump across the scene, not a walk: the agent has to take over the new place, whatever its
    // maximum speed.
    carried->GetTransform()->SetPosition({3, 0, 6});
    runtime.RunFrames(3);
    // On the mesh, whose surface lies a little above the ground.
    EXPECT_NEAR(agent->Position().x, 3, 1e-3f);
    EXPECT_NEAR(agent->Position().z, 6, 1e-3f);
    // Compared exactly, because the agent must not write the mesh's slightly higher surface back
    // to the transform.
    EXPECT_EQ(carried->GetTransform()->GetPosition(), Vec3(3, 0, 6));
}

TEST_F(NavAgentTest, NavMeshesLoadFromTheirFilesAndABrokenOneIsLoggedAndGivesNone) {
    const TempDir folder;
    Resources::SetRoot(folder.Path());
    const auto blob = NavScene().Blob();
    WriteFile(folder.Path() / "nav" / "block.nav",
              std::string_view(reinterpret_cast<const char*>(blob.data()), blob.size()));
    // Keeps the first 40 bytes, so the file breaks off early.
    WriteFile(folder.Path() / "nav" / "torn.nav", std::string_view(reinterpret_cast<const char*>(blob.data()), 40));

    // The name is given without ".nav" and relative to the root set above.
    const auto mesh = Resources::Load<NavMesh>("nav/block");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->FindNearest({5, 0.5f, 5}, {1, 1, 1}).IsValid());

    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(Resources::Load<NavMesh>("nav/torn"), nullptr);
    // The sink writes to the local `lines`, so it has to be taken out before the test ends. The
    // check above is an EXPECT, which lets the test reach this line even when it fails.
    SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("nav/torn"));
    // The cache outlives the test, and would keep a mesh whose folder is about to vanish.
    Resources::ClearCache();
}

TEST_F(NavAgentTest, APathFollowerMovesItsObjectAlongTheNodesAndReportsTheEndOnce) {
    struct Operator : Script {
        int completed = 0;
        void OnComplete() { ++completed; }
        static void Reflect(TypeBuilder<Operator>& type) {
            type.Base<Script>().Method("OnComplete", &Operator::OnComplete);
        }
    };
    // The follower calls "OnComplete" by name, which works through the type's reflected methods.
    RegisterType<Operator>("TestPathOperator");
    GameObject* op = GameObject::Create("operator").Get();
    auto* listener = op->AddComponent<Operator>();
    GameObject* van = GameObject::Create("van").Get();

    const std::vector<Vec3> nodes{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    EXPECT_TRUE(TweenPath::Register("Street_7", nodes));
    // Names are compared without regard to case, so this one is taken. The first path stays: 3
    // nodes below, not 1.
    EXPECT_FALSE(TweenPath::Register("street_7", {{1, 1, 1}}));
    ASSERT_NE(TweenPath::Find("STREET_7"), nullptr);
    EXPECT_EQ(TweenPath::Find("street_7")->size(), 3u);

    PathFollower::Start(*van, *TweenPath::Find("street_7"), {.duration = 2}, op, "OnComplete");
    // Start itself puts the van on the first node; no frame has run yet.
    EXPECT_EQ(van->GetTransform()->GetPosition(), Vec3(0, 0, 0));
    runtime.RunFrames(50);
    const Vec3 halfway = van->GetTransform()->GetPosition();
    // Both legs are 10 long, so half the time ends near the corner at x = 10. The bounds leave
    // room for a path that rounds the corner and a van that is already turning.
    EXPECT_GT(halfway.x, 8);
    EXPECT_GT(van->GetTransform()->Forward().x, 0.5f);
    // 50 frames made half the way, so 100 make all of it. The ten left over would show a second
    // report of the end.
    runtime.RunFrames(60);
    EXPECT_NEAR(glm::length(van->GetTransform()->GetPosition() - Vec3(10, 0, 10)), 0, 1e-3f);
    EXPECT_EQ(listener->completed, 1);
    // Paths are kept by name outside any one test, so they are cleared for the next.
    TweenPath::ForgetAll();
}

}  // namespace
}  // namespace engine
