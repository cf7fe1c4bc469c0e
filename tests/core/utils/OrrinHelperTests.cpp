/*
 * Checks both directions of the underscore-joined text form of vectors, then layer masks. Writing
 * gives two fixed decimals, while reading takes looser forms and throws on parts it cannot use.
 * The last test builds a small tree of detached objects to see how a layer spreads.
 */
#include "core/utils/OrrinHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>

namespace {

TEST(OrrinHelper, WritesVectorsWithTwoDecimalsRoundingHalvesAway) {
    EXPECT_EQ(OrrinHelper::Vector3ToStr({20.9f, 9.6f, 52.7f}), "20.90_9.60_52.70");
    EXPECT_EQ(OrrinHelper::Vector3ToStr({1, -0.5f, 2.5f}), "1.00_-0.50_2.50");
    // 0.125 is exact in binary, so it is a true half: 0.13 shows rounding away from zero, where
    // half-to-even would give 0.12.
    EXPECT_EQ(OrrinHelper::Vector3ToStr({0.125f, -0.125f, 1e6f}), "0.13_-0.13_1000000.00");
    EXPECT_EQ(OrrinHelper::Vector2ToStr({10, 30}), "10.00_30.00");
}

TEST(OrrinHelper, ReadsVectorsWithAnyNumberOfDecimals) {
    EXPECT_EQ(OrrinHelper::StrToVector3("20.9_9.6_52.7"), engine::Vec3(20.9f, 9.6f, 52.7f));
    EXPECT_EQ(OrrinHelper::StrToVector3("50.0_0.1_75"), engine::Vec3(50, 0.1f, 75));
    EXPECT_EQ(OrrinHelper::StrToVector3(" -1_+2_3e1"), engine::Vec3(-1, 2, 30));
    // Components past the third are ignored, but too few throw, as "1_2" does below.
    EXPECT_EQ(OrrinHelper::StrToVector3("1_2_3_4"), engine::Vec3(1, 2, 3));
    EXPECT_EQ(OrrinHelper::StrToVector3(""), engine::Vec3(0));
    EXPECT_EQ(OrrinHelper::StrToVector2("10.00_30.00"), engine::Vec2(10, 30));
    for (const std::string_view bad : {"1_2", "1__3", "1_x_3", "1,5_2_3"}) {
        EXPECT_THROW(OrrinHelper::StrToVector3(bad), std::invalid_argument) << bad;
    }
    // Empty text is an error here, whereas `StrToVector3` reads it as the zero vector.
    EXPECT_THROW(OrrinHelper::StrToVector2(""), std::invalid_argument);
}

TEST(OrrinHelper, LayerBitsAndNaN) {
    EXPECT_TRUE(OrrinHelper::ContainsLayer(1 << 8, 8));
    EXPECT_FALSE(OrrinHelper::ContainsLayer(1 << 8, 9));
    EXPECT_TRUE(OrrinHelper::ContainsLayer(int(1u << 31), -1));  // A missing layer is -1, bit 31.
    // Named layers: a name that is no layer is -1, which sets bit 31 and is cleared by `IgnoreLayers`.
    EXPECT_EQ(OrrinHelper::Layers({"Wanted", "Nav"}), (1 << 12) | (1 << 14));
    EXPECT_EQ(OrrinHelper::Layers({"NoSuchLayer"}), int(1u << 31));
    EXPECT_EQ(OrrinHelper::IgnoreLayers({"UI", "NoSuchLayer"}), int(~((1u << 6) | (1u << 31))));
    // With no names nothing is cleared, so all 32 bits stay set, which is -1.
    EXPECT_EQ(OrrinHelper::IgnoreLayers({}), -1);
    EXPECT_TRUE(OrrinHelper::ContaisLayer(1 << 12, "Wanted"));
    EXPECT_FALSE(OrrinHelper::ContaisLayer(1 << 12, "Nav"));
    const auto root = engine::GameObject::CreateDetached("root");
    const auto child = engine::GameObject::CreateDetached("child");
    const auto grandchild = engine::GameObject::CreateDetached("grandchild");
    child->GetTransform()->SetParent(root->GetTransform());
    grandchild->GetTransform()->SetParent(child->GetTransform());
    // The parents must be linked first: the layer set on the root has to reach the grandchild two
    // levels down, where it is read back by number.
    OrrinHelper::SetLayer(root->GetTransform(), "Player1");
    EXPECT_TRUE(OrrinHelper::IsLayer(root.get(), "Player1"));
    EXPECT_TRUE(OrrinHelper::IsLayer(grandchild.get(), 10));
    // One NaN component is enough.
    EXPECT_TRUE(OrrinHelper::IsNaN({0, std::nanf(""), 0}));
    EXPECT_FALSE(OrrinHelper::IsNaN({0, 1, 2}));
}

}  // namespace
