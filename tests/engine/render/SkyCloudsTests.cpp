#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SkyClouds.h"

using namespace engine;

namespace {

/// The sky shader's cloud cover in one direction, from the puffs it is given.
float Cover(const std::vector<Vec4>& puffs, Vec3 direction) {
    float cover = 0;
    for (const Vec4& puff : puffs) cover = std::max(cover, 1 - (1 - glm::dot(direction, Vec3(puff))) * puff.w);
    return cover;
}

}  // namespace

// The shader loops over the puffs of the view alone: every pixel's cover is what all of them would give, and a
// narrow view looks at few of them.
TEST(SkyClouds, AViewIsGivenThePuffsThatCoverAnyOfItsPixelsAndNoOthers) {
    const Sky sky{.cloudCount = 8, .cloudSeed = 11};
    const std::vector<Vec4> all = CloudPuffs(sky);
    ASSERT_EQ(all.size(), 24u);
    int narrowSeen = 0, narrowViews = 0;
    for (const float fieldOfView : {2.0f, 20.0f, 60.0f}) {
        const float aspect = 16.0f / 9, tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
        const float corner = std::atan(tanHalf * std::sqrt(1 + aspect * aspect)) / kDegToRad;
        for (float yaw = 0; yaw < 360; yaw += 7.5f) {
            for (const float pitch : {-10.0f, -16.0f, -24.0f, 5.0f}) {
                const Quat turn = Euler({pitch, yaw, 0});
                const Vec3 forward = turn * Vec3(0, 0, 1), right = turn * Vec3(1, 0, 0), up = turn * Vec3(0, 1, 0);
                const std::vector<Vec4> seen = PuffsInView(all, forward, corner);
                if (fieldOfView == 2.0f) narrowSeen += int(seen.size()), ++narrowViews;
                for (float x = -1; x <= 1; x += 0.125f) {
                    for (float y = -1; y <= 1; y += 0.125f) {
                        const Vec3 direction = Normalized(forward + x * tanHalf * aspect * right + y * tanHalf * up);
                        ASSERT_EQ(std::max(Cover(seen, direction), 0.0f), std::max(Cover(all, direction), 0.0f))
                            << "field of view " << fieldOfView << ", yaw " << yaw << ", pitch " << pitch;
                    }
                }
            }
        }
    }
    EXPECT_LT(narrowSeen, narrowViews) << "a scope's view should look at fewer than one puff on average";
}
