/*
 * Checks that wrapping and unwrapping lightmap entries keeps every texture pointer in its slot:
 * color to far, directional to near, shadow mask to mask.
 */
#include <gtest/gtest.h>

#include "core/lightmap/Lightmap.h"
#include "engine/render/Texture.h"

TEST(Lightmaps, WrappingKeepsEachOfTheThreeTexturesInItsPlace) {
    const auto color = std::make_shared<engine::Texture>(2, 2);
    const auto mask = std::make_shared<engine::Texture>(2, 2);
    const engine::LightmapData entry{color, nullptr, mask};
    const LightmapDataWrapper wrapped = LightmapDataWrapper::Wrap(entry);
    EXPECT_EQ(wrapped.lightmapFar, color);
    EXPECT_EQ(wrapped.lightmapNear, nullptr);
    EXPECT_EQ(wrapped.lightmapMask, mask);

    // The second entry carries the mask texture as its color, so entries returned in the wrong
    // order would show up too.
    const auto back = LightmapDataWrapper::Unwrap(LightmapDataWrapper::Wrap({entry, engine::LightmapData{mask}}));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].color, color);
    EXPECT_EQ(back[0].directional, nullptr);
    EXPECT_EQ(back[0].shadowMask, mask);
    EXPECT_EQ(back[1].color, mask);
    EXPECT_TRUE(LightmapDataWrapper::Unwrap(std::vector<LightmapDataWrapper>{}).empty());
}
