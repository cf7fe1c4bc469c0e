/*
 * Checks curve evaluation against hand-worked values, then how keys are added and removed. Keys
 * are written as time, value, incoming and outgoing slope.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Curve.h"

using namespace engine;

TEST(Curve, EvaluatesBetweenAndBeyondItsKeys) {
    // An infinite outgoing slope holds the key's value until the next key: 1 at 0.99, then 5 at
    // exactly 1.
    const float step = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float value;
    };
    // Times outside the keys take the nearest end's value. The ease follows 3t² - 2t³, so at 0.1
    // it is 0.03 - 0.002 = 0.028.
    const Case cases[] = {
        {"no keys", AnimationCurve(), 3, 0},
        {"one key", AnimationCurve({{1, 4}}), -2, 4},
        {"linear, middle", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear, before", AnimationCurve::Linear(0, 0, 2, 10), -1, 0},
        {"linear, after", AnimationCurve::Linear(0, 0, 2, 10), 5, 10},
        {"ease, middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease, slow start", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f, 0.028f},
        {"constant", AnimationCurve::Constant(0, 1, 7), 0.3f, 7},
        {"step", AnimationCurve({{0, 1, 0, step}, {1, 5, 0, 0}}), 0.99f, 1},
        {"step, at the key", AnimationCurve({{0, 1, 0, step}, {1, 5, 0, 0}}), 1, 5},
        {"keys given out of order", AnimationCurve({{2, 10, 5, 5}, {0, 0, 5, 5}}), 1, 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-4f) << c.what;
}

TEST(Curve, AddedKeysKeepTimeOrderAndReplaceOneAtTheSameTime) {
    AnimationCurve curve;
    // AddKey returns the index where the key lands in time order: 0 goes in front of 2, and 1
    // between them.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    // The same time again replaces the value, so the count stays at 3.
    EXPECT_EQ(curve.AddKey(1, 11), 1);
    ASSERT_EQ(curve.KeyCount(), 3);
    EXPECT_EQ(curve.GetKeys()[1].value, 11);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.GetKeys().front().time, 1);
    EXPECT_THROW(curve.RemoveKey(5), std::out_of_range);
}
