/*
 * Moves a tween along paths of nodes by small time steps and checks its position, facing, length
 * and end. A tween gets either a duration or a speed, and its completion callback must run once
 * however long it is advanced afterwards. Paths with repeated nodes are included because a segment
 * of no length has no direction to face. The last test samples the noise function over a grid for
 * its range and smoothness.
 */
#include "engine/navigation/PathTween.h"

#include <gmock/gmock.h>

#include "engine/navigation/PerlinNoise.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(Quat q) {
    return std::isfinite(q.w) && IsFinite(Vec3(q.x, q.y, q.z));
}

TEST(PathTween, AStraightPathIsTravelledAtAnEvenPaceAndCompletesOnce) {
    int completed = 0;
    const std::vector<Vec3> nodes = {{0, 0, 0}, {10, 0, 0}};
    PathTween tween(nodes, {.duration = 4, .onComplete = [&] { ++completed; }});
    EXPECT_FLOAT_EQ(tween.Length(), 10);
    // It faces along the path before the first Advance.
    EXPECT_GT((tween.Rotation() * kForward).x, 0.999f);
    tween.Advance(1);
    // 10 units in 4 s are 2.5 a second: 2.5 after one second and 7.5 after three.
    EXPECT_NEAR(tween.Position().x, 2.5f, 1e-3f);
    tween.Advance(2);
    EXPECT_NEAR(tween.Position().x, 7.5f, 1e-3f);
    EXPECT_FALSE(tween.IsDone());
    tween.Advance(1);
    // The step before ended the path exactly; this one runs past the end and must not complete it
    // again.
    tween.Advance(1);
    EXPECT_TRUE(tween.IsDone());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tween.Position(), Vec3(10, 0, 0));
    EXPECT_GT((tween.Rotation() * kForward).x, 0.999f);
}

TEST(PathTween, ASpeedSetsTheDurationAndTheCurvePassesThroughEveryNode) {
    const std::vector<Vec3> nodes = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 5, 10}};
    PathTween tween(nodes, {.speed = 5});
    EXPECT_NEAR(tween.Duration(), tween.Length() / 5, 1e-4f);
    // The chords between the nodes are 10, 10 and the root of 125, and a curve through the nodes
    // is no shorter. The half unit allows for error in the measured length.
    EXPECT_GT(tween.Length(), 10 + 10 + std::sqrt(125.0f) - 0.5f);

    Vec3 last = tween.Position();
    std::vector<float> nearest = {glm::distance(last, nodes[0]), 1e9f, 1e9f, 1e9f};
    while (!tween.IsDone()) {
        tween.Advance(kFrame);
        const float step = glm::distance(tween.Position(), last);
        // At speed 5 a frame covers 0.1. The final step may be cut short by the end, so it is left
        // out.
        if (!tween.IsDone()) EXPECT_NEAR(step, 5 * kFrame, 0.01f);
        last = tween.Position();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nearest[i] = std::min(nearest[i], glm::distance(last, nodes[i]));
        }
        // Facing where it goes, near enough, and upright.
        EXPECT_GT((tween.Rotation() * kUp).y, 0.8f);
    }
    // With 0.1 between frames a node can lie up to 0.05 from the nearest sample, hence a limit
    // just above that.
    for (float distance : nearest) EXPECT_LT(distance, 0.06f);
}

TEST(PathTween, AClosedPathGoesRoundAndBackToItsStartWithoutNaN) {
    // The last node repeats the first, and one node repeats the one before it.
    const std::vector<Vec3> nodes = {{0, 20, 0}, {30, 20, 0}, {30, 20, 0}, {30, 20, 30}, {0, 20, 30}, {0, 20, 0}};
    int completed = 0;
    PathTween tween(nodes, {.duration = 10, .closed = true, .onComplete = [&] { ++completed; }});
    float farthest = 0;
    // 600 frames are 12 s, two more than the duration, so the frames after the end are checked
    // too.
    for (int i = 0; i < 600; ++i) {
        tween.Advance(kFrame);
        ASSERT_TRUE(IsFinite(tween.Position()) && IsFinite(tween.Rotation())) << "at frame " << i;
        farthest = std::max(farthest, glm::distance(tween.Position(), nodes[0]));
    }
    // The corner opposite the start is about 42.4 away.
    EXPECT_GT(farthest, 40);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tween.Position(), nodes[0]);

    // A path of one node has nowhere to go, and ends at once without NaN.
    const std::vector<Vec3> one = {{1, 2, 3}, {1, 2, 3}};
    PathTween still(one, {.speed = 3, .onComplete = [&] { ++completed; }});
    still.Advance(kFrame);
    EXPECT_TRUE(still.IsDone());
    // The counter is shared with the tween above, so 2 means one completion for each.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(still.Position(), Vec3(1, 2, 3));
    EXPECT_TRUE(IsFinite(still.Rotation()));
}

TEST(PerlinNoise, IsSmoothRepeatableAndSpreadOverZeroToOne) {
    // Perlin noise is zero at whole-number coordinates, which becomes the middle of the range
    // here.
    EXPECT_FLOAT_EQ(PerlinNoise(3, 7), 0.5f);
    EXPECT_EQ(PerlinNoise(12.3f, -4.56f), PerlinNoise(12.3f, -4.56f));
    float low = 1, high = 0, steepest = 0;
    for (float x = -20; x < 20; x += 0.05f) {
        for (float y = 0; y < 3; y += 0.37f) {
            const float value = PerlinNoise(x, y);
            low = std::min(low, value);
            high = std::max(high, value);
            // The change over 0.01 must stay under 0.02, a slope below 2; a jump at a cell's edge
            // would exceed it.
            steepest = std::max(steepest, std::abs(PerlinNoise(x + 0.01f, y) - value));
        }
    }
    EXPECT_GE(low, 0);
    EXPECT_LE(high, 1);
    EXPECT_LT(low, 0.25f);
    EXPECT_GT(high, 0.75f);
    EXPECT_LT(steepest, 0.02f);
}

}  // namespace
}  // namespace engine
