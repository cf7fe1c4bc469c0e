/*
 * Walks agents over the block scene in fixed frames and checks where they stand and which events
 * they raise. The fixture class owns the mesh, the crowd on it and one event list that the agents'
 * callbacks append to, so a test adds agents, gives them goals, runs some simulated seconds and
 * then reads positions and events. A smaller fixture reuses the same helpers with two slots, to
 * show agents waiting for one. The last test builds its own crowd, without callbacks, to move
 * hundreds of agents together.
 */
#include "engine/navigation/NavCrowd.h"

#include <gmock/gmock.h>

#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavSceneFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

constexpr float kFrame = 1.0f / 30;
constexpr std::uint8_t kWalk = 0;

/// A crowd on the block scene, with one group and a record of every event.
class NavCrowdTest : public ::testing::Test {
protected:
    explicit NavCrowdTest(NavCrowdSettings settings = {}) : crowd(mesh, settings) {
        crowd.SetGroup(kWalk, {.maxSpeed = 1.5f});
    }

    NavAgentId Add(Vec3 position) {
        // The callback holds a pointer to the fixture, so events land in its list in the order
        // they were raised, whichever agent raised them.
        return crowd.AddAgent(kWalk, position,
                              [this](NavAgentId agent, NavEvent event) { events.emplace_back(agent, event); });
    }

    void Run(float seconds, const std::function<void()>& eachFrame = {}) {
        // A step is taken while the elapsed time is below the limit, so Run(kFrame) makes exactly
        // one step. Over longer runs the rounding in t may add one more.
        for (float t = 0; t < seconds; t += kFrame) {
            crowd.Step(kFrame);
            if (eachFrame) eachFrame();
        }
    }

    int Count(NavAgentId agent, NavEvent event) const {
        return int(std::count(events.begin(), events.end(), std::pair(agent, event)));
    }

    // Must stay above crowd, which is constructed from it: members are initialised in the order
    // they are declared.
    NavMesh mesh{NavScene().Blob()};
    NavCrowd crowd;
    std::vector<std::pair<NavAgentId, NavEvent>> events;
};

TEST_F(NavCrowdTest, AnAgentWalksRoundTheBlockReachesItsGoalOnceAndStays) {
    const NavAgentId agent = Add({-8, 0, 0.3f});
    ASSERT_NE(agent, kNoNavAgent);
    // The straight line at z 0.3 cuts through the block, which reaches 2 to either side, so the
    // agent has to swing wider than that to arrive.
    crowd.SetDestination(agent, {8, 0, 0.3f});

    bool enteredBlock = false;
    float widest = 0;
    Run(25, [&] {
        enteredBlock |= NavScene::InsideBlock(crowd.Position(agent));
        widest = std::max(widest, std::abs(crowd.Position(agent).z));
    });
    EXPECT_FALSE(enteredBlock);
    EXPECT_GT(widest, NavScene::kBlockHalf);
    EXPECT_THAT(events, ElementsAre(Pair(agent, NavEvent::NewGoal), Pair(agent, NavEvent::ReachedGoal)));
    const Vec3 arrived = crowd.Position(agent);
    EXPECT_NEAR(glm::distance(arrived, Vec3(8, 0, 0.3f)), 0, 0.15f);
    EXPECT_FALSE(crowd.Goal(agent));

    Run(3);
    // Compared exactly: once arrived, the agent may not drift at all.
    EXPECT_EQ(crowd.Position(agent), arrived);
    EXPECT_EQ(crowd.Velocity(agent), Vec3(0));
    EXPECT_EQ(Count(agent, NavEvent::ReachedGoal), 1);
    // It faces the way it last walked, which ends heading along +x.
    EXPECT_GT((crowd.Rotation(agent) * kForward).x, 0.7f);
}

TEST_F(NavCrowdTest, GoalsOffTheMeshOrOutOfReachFail) {
    // The ground ends at 10, so nothing lies near x 30. In the next line the place is good, but
    // group 9 was never set up.
    EXPECT_EQ(crowd.AddAgent(kWalk, {30, 0, 0}), kNoNavAgent);
    EXPECT_EQ(crowd.AddAgent(9, {-8, 0, 0}), kNoNavAgent);

    const NavAgentId lost = Add({-8, 0, 0});
    crowd.SetDestination(lost, {30, 0, 0});
    const NavAgentId climber = Add({-8, 0, 3});
    // The roof is on the mesh, so this goal is accepted with NewGoal and fails later, when the
    // walk can get no nearer. The goal at x 30 fails without a NewGoal.
    crowd.SetDestination(climber, {0, NavScene::kBlockHeight, 0});
    Run(20);
    EXPECT_THAT(events, ElementsAre(Pair(lost, NavEvent::NavFailed), Pair(climber, NavEvent::NewGoal),
                                    Pair(climber, NavEvent::NavFailed)));
    // The climber walked up to the block before it gave up.
    EXPECT_LT(std::abs(crowd.Position(climber).x), NavScene::kBlockHalf + 1);
}

TEST_F(NavCrowdTest, AManualAgentIsPlacedByHandAndFollowsTheCrowdAgainAfter) {
    const NavAgentId agent = Add({-8, 0, 0});
    const Vec3 start = crowd.Position(agent);
    crowd.SetManual(agent, true);
    // A goal given to a manual agent moves nothing yet, but it is kept and takes effect when the
    // crowd gets the agent back.
    crowd.SetDestination(agent, {-8, 0, 8});
    Run(1);
    EXPECT_EQ(crowd.Position(agent), start);

    // Placed on the ground, a little above the floor where the mesh lies.
    EXPECT_TRUE(crowd.SetPosition(agent, {-6, 0.3f, 0}));
    const Vec3 placed = crowd.Position(agent);
    EXPECT_NEAR(glm::distance(placed, Vec3(-6, 0, 0)), 0, 0.15f);
    // A refused placement leaves the agent where it was, as the comparison with the earlier
    // position shows.
    EXPECT_FALSE(crowd.SetPosition(agent, {30, 0, 0}));
    Run(1);
    EXPECT_EQ(crowd.Position(agent), placed);

    crowd.SetManual(agent, false);
    // About 8.2 m remain from the placed spot, some 5.5 s at 1.5 m/s, so ten seconds leave room.
    Run(10);
    EXPECT_EQ(Count(agent, NavEvent::ReachedGoal), 1);
    EXPECT_NEAR(glm::distance(crowd.Position(agent), Vec3(-8, 0, 8)), 0, 0.15f);
}

class SmallNavCrowdTest : public NavCrowdTest {
protected:
    SmallNavCrowdTest() : NavCrowdTest({.capacity = 2}) {}
};

TEST_F(SmallNavCrowdTest, AgentsGiveTheirSlotsBackWhenSuspendedOrRemovedAndARefusalIsLogged) {
    std::vector<std::string> warnings;
    // The sink writes to a local vector, so the previous one is put back before the test ends.
    const LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    const NavAgentId first = Add({-8, 0, -5});
    const NavAgentId second = Add({-8, 0, 0});
    const NavAgentId third = Add({-8, 0, 5});
    EXPECT_TRUE(crowd.HasSlot(second));
    EXPECT_FALSE(crowd.HasSlot(third));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("full"));

    // A waiting agent keeps its goal and sets off once it has a slot.
    crowd.SetDestination(third, {-4, 0, 5});
    Run(1);
    // Without a slot the agent stands still, though it has a goal.
    EXPECT_NEAR(crowd.Position(third).x, -8, 0.01f);
    crowd.Suspend(first);
    EXPECT_FALSE(crowd.HasSlot(first));
    // Stepping hands the freed slot to the waiting agent, whose 4 m take under 3 s.
    Run(6);
    EXPECT_TRUE(crowd.HasSlot(third));
    EXPECT_EQ(Count(third, NavEvent::ReachedGoal), 1);

    crowd.Activate(first);
    // The second and third agents hold both slots now, so activating the first makes it wait and
    // logs another warning.
    EXPECT_FALSE(crowd.HasSlot(first));
    EXPECT_EQ(warnings.size(), 2u);
    crowd.RemoveAgent(second);
    Run(kFrame);
    EXPECT_TRUE(crowd.HasSlot(first));
    EXPECT_EQ(crowd.SlotsInUse(), 2);
    EXPECT_EQ(Count(first, NavEvent::NavSuspended), 1);
    EXPECT_EQ(Count(first, NavEvent::NavActivated), 1);
    SetLogSink(previous);
}

TEST(NavCrowd, SteersAFewHundredAgentsAtOnce) {
    const NavMesh mesh(NavScene().Blob());
    NavCrowd crowd(mesh);
    crowd.SetGroup(kWalk, {});
    std::vector<std::pair<NavAgentId, Vec3>> agents;
    for (int i = 0; i < 300; ++i) {
        // Rows of 20, a metre apart in x and half a metre in z: i = 299 is column 19 of row 14, at
        // x 9.5 and z -2.5.
        const Vec3 start{-9.5f + float(i % 20), 0, -9.5f + float(i / 20) * 0.5f};
        if (NavScene::InsideBlock(start)) continue;
        const NavAgentId agent = crowd.AddAgent(kWalk, start);
        // Progress is measured from where the crowd put the agent, which may differ a little from
        // the place asked for.
        agents.emplace_back(agent, crowd.Position(agent));
        crowd.SetDestination(agent, {start.x, 0, 9});
    }
    ASSERT_GT(agents.size(), 250u);
    EXPECT_EQ(crowd.SlotsInUse(), int(agents.size()));
    for (float t = 0; t < 3; t += kFrame) crowd.Step(kFrame);
    const auto moved = std::count_if(agents.begin(), agents.end(), [&](const auto& agent) {
        return crowd.Position(agent.first).z > agent.second.z + 1;
    });
    EXPECT_GT(moved, std::ptrdiff_t(agents.size() * 3 / 4));
}

}  // namespace
}  // namespace engine
