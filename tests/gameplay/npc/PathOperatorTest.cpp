/*
 * Checks how a path operator carries another spawned item along a list of nodes. The static
 * `PointAt` is tested by itself against a table of times, then whole operators are woken on the
 * simulated clock and judged by where the target ends up and how often completion is reported. An
 * operator finds its target by row ID, so the target is spawned first.
 */
#include <cmath>

#include "engine/navigation/PathFollower.h"
#include "engine/navigation/RegisterNavigationTypes.h"
#include "gameplay/npc/NpcFixture.h"
#include "gameplay/npc/PathOperator.h"

namespace {

// Replaces the completion hook with a counter, so a test can tell one completion from none or
// several.
class CountingOperator : public PathOperator {
public:
    int completions = 0;
    void OnComplete() override { ++completions; }
};

class PathOperators : public NpcTest {
protected:
    // Adds the navigation types to those the base fixture registers, before a test attaches a
    // `TweenPath`.
    PathOperators() { engine::RegisterNavigationTypes(); }

    // Spawns the operator asleep, because the path, target and timing must be filled in before
    // `WakeUp` uses them. The ID is fixed as "op", so a second call in one test would replace the
    // first in `items`.
    CountingOperator& Operator(const std::string& target, std::vector<engine::Vec3> nodes, float duration) {
        CountingOperator& op = Spawn<CountingOperator>("op", "", false);
        auto* path = op.GetGameObject()->AddComponent<engine::TweenPath>();
        path->nodes = std::move(nodes);
        op.tweenPath = engine::Ref<engine::TweenPath>(path);
        op.targetId = target;
        op.duration = duration;
        op.delay = 0;
        return op;
    }
};

// Running length at the end of each leg, one entry fewer than the nodes: the corner path gives 10
// and 20. Writing `k + 1 < size` keeps an empty list from wrapping the unsigned count.
std::vector<float> Weights(const std::vector<engine::Vec3>& nodes) {
    std::vector<float> weights;
    float sum = 0;
    for (std::size_t k = 0; k + 1 < nodes.size(); ++k) weights.push_back(sum += glm::distance(nodes[k], nodes[k + 1]));
    return weights;
}

TEST_F(PathOperators, TheItemMovesAtAnEvenPaceNodeAfterNode) {
    const std::vector<engine::Vec3> corner = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    const std::vector<engine::Vec3> loop = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0}};
    // The repeated node makes a leg of length zero, with weights 10, 10 and 20, where a careless
    // division would give NaN.
    const std::vector<engine::Vec3> doubled = {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    // The loop's full length, about 34.14. Used as the duration it makes the pace 1 m/s, so
    // elapsed seconds equal metres travelled.
    const float round = 20 + std::sqrt(200.0f);
    struct Case {
        const std::vector<engine::Vec3>* nodes;
        float duration;
        float elapsed;
        engine::Vec3 expected;
    };
    // The corner path is 20 m in 4 s, or 5 m/s: after 3 s, 15 m puts the point 5 m up the second
    // leg. A time of 9 s, past the end, stays on the last node.
    const std::vector<Case> cases = {
        {&corner, 4, 0, {0, 0, 0}},
        {&corner, 4, 1, {5, 0, 0}},
        {&corner, 4, 2, {10, 0, 0}},
        {&corner, 4, 3, {10, 0, 5}},
        {&corner, 4, 4, {10, 0, 10}},
        {&corner, 4, 9, {10, 0, 10}},
        {&loop, round, 10, {10, 0, 0}},
        {&loop, round, 20, {10, 0, 10}},
        {&loop, round, 20 + std::sqrt(50.0f), {5, 0, 5}},
        {&loop, round, round, {0, 0, 0}},
        {&doubled, 4, 3, {10, 0, 5}},
        {&doubled, 4, 4, {10, 0, 10}},
    };
    for (const Case& c : cases) {
        const engine::Vec3 at = PathOperator::PointAt(*c.nodes, Weights(*c.nodes), c.elapsed, c.duration);
        SCOPED_TRACE(testing::Message() << c.nodes->size() << " nodes, " << c.elapsed << " s");
        EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.z));
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
    }
}

TEST_F(PathOperators, WakingCarriesTheTargetAlongAndCompletesOnce) {
    Recorder& van = Spawn("van", "");
    CountingOperator& op = Operator("van", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 4);
    op.WakeUp();
    // At 5 m/s this is about 10.25 m, just round the corner at z 0.25; the tolerance of 0.4 also
    // absorbs the frame steps.
    RunSeconds(2.05f);
    const engine::Vec3 at = van.GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, 10, 0.4f);
    EXPECT_NEAR(at.z, 0, 0.4f);
    // Runs about a second past the 4 s duration, so a completion repeated on later frames would
    // show in the count.
    RunSeconds(3);
    EXPECT_EQ(van.GetTransform()->GetPosition(), engine::Vec3(10, 0, 10));
    EXPECT_EQ(op.completions, 1);
    ASSERT_NE(engine::TweenPath::Find("op"), nullptr) << "the path is known by the row ID in lower case";
}

TEST_F(PathOperators, NoTargetOrTooShortAPathMovesNothing) {
    // No item is registered as "nobody", so the lookup returns null. Two seconds is twice the
    // duration, long enough for a completion to have shown.
    CountingOperator& lonely = Operator("nobody", {{0, 0, 0}, {1, 0, 0}}, 1);
    lonely.WakeUp();
    RunSeconds(2);
    EXPECT_EQ(lonely.completions, 0);
}

}  // namespace
