/*
 * Checks the pure function that turns listener position, listener rotation, source position and
 * the near and far distances into a volume and a level for each ear. Volume carries the distance
 * and the ears carry the direction, so the two are checked apart.
 */
#include "engine/audio/SpatialGain.h"

#include <gtest/gtest.h>

using engine::ComputeSpatialGain;
using engine::Vec3;

TEST(SpatialGain, FallsWithDistanceAndPansToTheSideOfTheSound) {
    // Ahead is +Z and right is +X. A quarter turn about up takes +Z to +X and +X to -Z, so a sound
    // at -Z is then on the right.
    const engine::Quat facingRight = glm::angleAxis(90 * engine::kDegToRad, engine::kUp);
    struct Case {
        const char* name;
        engine::Quat rotation;
        Vec3 source;
        float volume;
        int louderEar;  // -1 left, 0 neither, 1 right
    };
    // Volume is near over distance, with the distance held between 2 and 100: 8 away gives 2 / 8 =
    // 0.25, and 5000 away counts as 100 and gives 0.02, never silence.
    const Case cases[] = {
        {"at the ears", engine::kNoRotation, {0, 0, 0}, 1, 0},
        {"within the near distance", engine::kNoRotation, {0, 1, 1}, 1, 0},
        {"ahead", engine::kNoRotation, {0, 0, 20}, 0.1f, 0},
        {"behind", engine::kNoRotation, {0, 0, -4}, 0.5f, 0},
        {"to the right", engine::kNoRotation, {8, 0, 0}, 0.25f, 1},
        {"to the left", engine::kNoRotation, {-8, 0, 0}, 0.25f, -1},
        {"beyond the far distance", engine::kNoRotation, {0, 0, 5000}, 0.02f, 0},
        {"ahead once turned right", facingRight, {20, 0, 0}, 0.1f, 0},
        {"on the right once turned right", facingRight, {0, 0, -20}, 0.1f, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto gain = ComputeSpatialGain({0, 0, 0}, test.rotation, test.source, 2, 100);
        EXPECT_NEAR(gain.volume, test.volume, 1e-5f);
        EXPECT_LE(std::max(gain.left, gain.right), 1);
        EXPECT_NEAR(std::max(gain.left, gain.right), 1, 1e-5f) << "the near ear hears it fully";
        if (test.louderEar == 0) EXPECT_NEAR(gain.left, gain.right, 1e-5f);
        if (test.louderEar == 1) EXPECT_LT(gain.left, 0.5f);
        if (test.louderEar == -1) EXPECT_LT(gain.right, 0.5f);
    }
}

TEST(SpatialGain, TheListenerPositionCounts) {
    // The source is 4 from the listener, hence 2 / 4. Measured from the origin it would be beyond
    // 100 and give 0.02.
    const auto gain = ComputeSpatialGain({100, 0, 100}, engine::kNoRotation, {104, 0, 100}, 2, 100);
    EXPECT_NEAR(gain.volume, 0.5f, 1e-5f);
    EXPECT_LT(gain.left, gain.right);
}
