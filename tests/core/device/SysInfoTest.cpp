/*
 * Feeds made-up device facts to SysInfoManager and checks the tier, the screen helpers and the
 * loader that depend on them. Use installs the facts and clears the tier decided before, in that
 * order, so the next query decides afresh. Facts and tier are static, which is why the fixture
 * also replaces them when a test ends.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/device/SysInfoManager.h"
#include "core/device/TierLoaders.h"
#include "engine/scene/Resources.h"

using engine::GameObject;
using Level = SysInfoManager::SysLevel;

namespace {

/// Tier decisions for a device with the facts given.
class Tiers : public CoreTest {
protected:
    ~Tiers() override { Use({}); }
    void Use(DeviceFacts facts) {
        // The facts are captured by copy, because the function is kept and called after Use has
        // returned.
        SysInfoManager::SetDeviceFacts([facts] { return facts; });
        SysInfoManager::Reset();
    }
};

}  // namespace

TEST_F(Tiers, AnOldSystemWithASmallScreenIsLowAnOlderOneWithAWideScreenMidAndEverythingElseHigh) {
    struct Case {
        int version, width, height;
        Level level;
    };
    // Only the width counts: 854x1280 is Low in spite of its height. Neighbouring cases mark the
    // limits. Version 11 at width 855 is Low but version 12 is High even at 480; version 21 is Mid
    // at width 1281 and High at 1280, and version 22 is High at 1920.
    for (const Case& c :
         {Case{11, 854, 1280, Level::Low}, Case{11, 1280, 720, Level::High}, Case{12, 480, 320, Level::High},
          Case{11, 855, 480, Level::Low}, Case{20, 0, 0, Level::High}, Case{21, 1281, 720, Level::Mid},
          Case{11, 1920, 1080, Level::Mid}, Case{22, 1920, 1080, Level::High}, Case{21, 1280, 800, Level::High}}) {
        Use({c.version, c.width, c.height});
        EXPECT_EQ(SysInfoManager::GetSysLevel(), c.level) << c.version << " " << c.width << "x" << c.height;
        EXPECT_EQ(SysInfoManager::IsSysLevelHighOrMid(), c.level != Level::Low);
        EXPECT_EQ(SysInfoManager::IsSysLevelMid(), c.level == Level::Mid);
    }
    // Decided once: a later change of the screen keeps the tier.
    Use({11, 800, 480});
    EXPECT_EQ(SysInfoManager::GetSysLevel(), Level::Low);
    SysInfoManager::SetDeviceFacts([] { return DeviceFacts{11, 1920, 1080}; });
    EXPECT_EQ(SysInfoManager::GetSysLevel(), Level::Low);
}

TEST_F(Tiers, ScreenCellsAndDensity) {
    Use({20, 1280, 720, 0});
    // A density of 0 counts as unknown and gives 160.
    EXPECT_EQ(ScreenHelper::GetDpi(), 160);
    EXPECT_EQ(ScreenHelper::PartOfScreen(300, 200, 4, 2), engine::Vec2(0, 0));
    // Four columns of 1280 are 320 wide and two rows of 720 are 360 high. 960 / 320 is exactly 3,
    // so a point on a border belongs to the cell that begins there, and 700 / 360 falls in row 1.
    EXPECT_EQ(ScreenHelper::PartOfScreen(960, 700, 4, 2), engine::Vec2(3, 1));
    EXPECT_EQ(ScreenHelper::GetWidth(0.5f), 640);
}

TEST_F(Tiers, ALoaderCopiesItsTiersTemplateUnderItselfSwitchedOffWhenAsked) {
    auto lamp = GameObject::CreateDetached("lamp");
    engine::Resources::Add(typeid(GameObject), "items/lamp_high", lamp);
    Use({11, 800, 480});  // Low.
    engine::Ref<GameObject> host = GameObject::Create("Loader");
    host->SetActive(false);
    auto* loader = host->AddComponent<GameObjectLoader>();
    loader->instantiateOne = true;
    loader->pathHigh = "items/lamp_high";
    loader->isEnabledAfterLoading = false;
    host->SetActive(true);
    EXPECT_FALSE(loader->instance);  // No Low path: nothing loaded.

    Use({20, 1280, 720});
    host->SetActive(false);
    auto* high = host->AddComponent<GameObjectLoader>();
    high->instantiateOne = true;
    high->pathHigh = "items/lamp_high";
    // Nothing is registered under this path, so an instance can only have come from the high one.
    high->pathLow = "items/lamp_low";
    high->isEnabledAfterLoading = false;
    host->SetActive(true);
    ASSERT_TRUE(high->instance);
    EXPECT_EQ(high->instance->GetParent(), host.Get());
    EXPECT_FALSE(high->instance->IsActiveSelf());
    EXPECT_EQ(high->instance->GetTransform()->GetLocalPosition(), engine::Vec3(0, 0, 0));
}
