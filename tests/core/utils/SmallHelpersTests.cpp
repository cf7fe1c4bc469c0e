/*
 * Checks the small numeric helpers for angles, bounds and tolerances, and the list search, at the
 * edges where the order of steps decides the result.
 */
#include "core/utils/ListExtensions.h"
#include "core/utils/MathHelper.h"
#include "core/utils/MathfHelper.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

TEST(MathfHelper, EulerRangeClampsAcrossAndBesideTheZeroDirection) {
    struct Case {
        float value, a, b, expected;
    };
    // Directions are compared modulo a full turn: 300 is -60, which lies below -30 and gives -30.
    // A value already inside keeps its form (350 stays 350), but 370 comes back as 10. Outside,
    // the nearest bound need not win: -10 in 0..90 gives 90.
    const Case cases[] = {
        {350, -30, 30, 350}, {-10, -30, 30, 350}, {100, -30, 30, 30},   {300, -30, 30, -30},
        {180, 30, -30, 30},  {10, -60, -20, -60}, {-40, -60, -20, -40}, {400, -60, -20, -60},
        {370, 0, 90, 10},    {-10, 0, 90, 90},    {45, -90, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathfHelper::EulerRange(c.value, c.a, c.b), c.expected) << c.value << " in " << c.a << ".." << c.b;
    }
}

TEST(MathfHelper, RangeAppliesTheUpperBoundFirst) {
    // With crossed bounds the order shows: 5 is cut to 0, then raised to 10. The lower bound first
    // would end at 0.
    EXPECT_EQ(MathfHelper::Range(5, 10, 0), 10);
    EXPECT_EQ(MathfHelper::Range(5, 0, 3), 3);
    // One turn is taken off, not as many as fit: 800 - 360 = 440.
    EXPECT_EQ(MathfHelper::Range360(800), 440);
    EXPECT_EQ(MathfHelper::Range360(-400), -40);
    EXPECT_EQ(MathfHelper::Range360(360), 360);
}

TEST(MathHelper, EqualWithinTheTolerance) {
    EXPECT_TRUE(MathHelper::Equal(1, 1.5f, 0.5f));
    EXPECT_FALSE(MathHelper::Equal(1, 1.6f, 0.5f));
    EXPECT_TRUE(MathHelper::Equal(1, 1.005f));
    EXPECT_FALSE(MathHelper::Equal(std::nanf(""), std::nanf(""), 1));
}

TEST(ListExtensions, FindOneGivesTheFirstMatch) {
    std::vector<int> ammo = {3, 8, 9, 12};
    int* found = ListExtensions::FindOne(ammo, [](int n) { return n > 5; });
    ASSERT_NE(found, nullptr);
    // The pointer leads into the vector itself, not to a copy.
    EXPECT_EQ(found, &ammo[1]);
    EXPECT_EQ(ListExtensions::FindOne(ammo, [](int n) { return n > 50; }), nullptr);
}

}  // namespace
