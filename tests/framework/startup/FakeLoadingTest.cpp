/*
 * Checks on a simulated clock that a FakeLoading component brings up the "Loading" scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/FrameworkFixture.h"
#include "framework/startup/FakeLoading.h"

TEST(Splash, LoadsTheLoadingSceneOneAndAHalfSecondsAfterItStarts) {
    engine::SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = 0.1f}};
    RegisterCoreTypes();
    RegisterFrameworkTypes();
    std::vector<std::string> built;
    runtime.SetSceneSource([&](std::string_view name, engine::Scene&) {
        built.emplace_back(name);
        return true;
    });
    engine::GameObject::Create("Splash")->AddComponent<FakeLoading>();
    // At 0.1 seconds a frame, 14 frames make 1.4 seconds, just short of the delay; three more make
    // 1.7, which leaves room for the load.
    runtime.RunFrames(14);
    EXPECT_TRUE(built.empty());
    runtime.RunFrames(3);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0], "Loading");
    EXPECT_EQ(runtime.GetActiveScene().GetName(), "Loading");
}
