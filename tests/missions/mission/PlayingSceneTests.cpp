/*
 * Loads the shipped Playing scene from its JSON file and checks that its three managers exist and
 * that one bullet camera shot plays through to its hit. Types and loaders are registered before
 * the scene is read, since its objects are built from them.
 */
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "missions/GameManager.h"
#include "missions/MissionFixture.h"
#include "missions/SpawnManager.h"
#include "missions/timelines/TimelineManager.h"
#include "ui/RegisterUiTypes.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

class PlayingSceneTest : public MissionTest {
protected:
    PlayingSceneTest() {
        RegisterUiTypes();
        engine::Resources::SetRoot(ASSET_DIR);
        // The scene stands the player's rig, a model with its cameras, on the roof.
        engine::AddRenderAssetLoaders();
        engine::AddTemplateLoader();
        // Returning false for a file that cannot be read makes LoadScene fail, and the test then
        // stops with the logged errors in its message.
        runtime.SetSceneSource([](std::string_view name, engine::Scene& scene) {
            const auto file = std::filesystem::path(ASSET_DIR) / "scenes" / (std::string(name) + ".json");
            const auto text = engine::ReadFile(file);
            if (!text) return false;
            engine::ReadScene(engine::ParseJson(*text, file.string()), "scenes/" + std::string(name), scene);
            return true;
        });
    }
};

TEST_F(PlayingSceneTest, TheSceneHoldsTheControllersAndABulletCameraThatLandsItsHit) {
    ASSERT_TRUE(runtime.LoadScene("Playing")) << testing::PrintToString(log.Lines(engine::LogLevel::Error));
    runtime.RunFrames(2);
    ASSERT_TRUE(GameManager::TryInstance());
    ASSERT_TRUE(SpawnManager::TryInstance());
    ASSERT_TRUE(TimelineManager::TryInstance());

    auto* view = engine::GameObject::Create("view")->AddComponent<engine::Camera>();
    int hits = 0;
    const PlayerServices& player = PlayerServices::Get();
    ASSERT_TRUE(player.playBulletCamera);
    // The shot runs 80 m along z at a height of 20. After 0.5 s the camera has to be between 20
    // and 60, the middle half of the way, and the callback must not have run yet.
    ASSERT_TRUE(player.playBulletCamera(engine::Vec3(0, 20, 0), engine::Quat(1, 0, 0, 0), engine::Vec3(0, 20, 80.1f),
                                        engine::Vec3(0, 20, 80), view, [&] { ++hits; }));
    EXPECT_LT(engine::Time::TimeScale(), 1);
    RunSeconds(0.5f);
    EXPECT_EQ(hits, 0);
    const engine::Vec3 eye = view->GetGameObject()->GetTransform()->GetPosition();
    EXPECT_GT(eye.z, 20);  // Riding behind the bullet, half way.
    EXPECT_LT(eye.z, 60);
    EXPECT_LT(view->fieldOfView, 60);
    // 1.1 s in all: the hit falls between the two checks.
    RunSeconds(0.6f);
    EXPECT_EQ(hits, 1);
    const engine::Vec3 forward = view->GetGameObject()->GetTransform()->Forward();
    EXPECT_GT(forward.z, 0.9f);  // Looking at the hit.
    // One more second lets the slow motion end, and shows that the callback is not run a second
    // time.
    RunSeconds(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

}  // namespace
