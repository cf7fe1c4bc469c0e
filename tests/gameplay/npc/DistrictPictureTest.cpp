#include <cstdlib>
#include <filesystem>

#include "app/RegisterAllTypes.h"
#include "core/res/ResManager.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/render/scene/SceneDrawer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/CarController.h"
#include "gameplay/npc/NavRegions.h"
#include "gameplay/npc/NpcFixture.h"
#include "world/district/SceneMap.h"

namespace {

/// The first mission's block loaded as a mission loads it, with people and a car moving through it on its
/// own navigation mesh, drawn from the player's rooftop.
class DistrictPicture : public NpcTest {
protected:
    DistrictPicture() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterAllTypes();
        engine::Resources::SetRoot(ASSET_DIR);
        engine::AddTemplateLoader();
        engine::AddRenderAssetLoaders();
        engine::ShaderLibrary::Instance().SetFolder(std::filesystem::path(ASSET_DIR) / "shaders");
        window = std::make_unique<engine::Window>(engine::WindowSettings{.width = 640, .height = 360, .vsync = false});
        renderer = std::make_unique<engine::Renderer>(*window);
        drawer = std::make_unique<engine::SceneDrawer>(runtime, *renderer);
        engine::GameObject* sun = engine::GameObject::Create("sun").Get();
        sun->GetTransform()->SetEulerAngles({40, -35, 0});
        sun->AddComponent<engine::Light>();
        engine::GameObject* eye = engine::GameObject::Create("camera").Get();
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->farClipPlane = 2000;
    }
    ~DistrictPicture() override {
        drawer.reset();
        renderer.reset();
        window.reset();
    }

    SceneMapDistrict& District(const char* blocks) {
        auto* district = engine::GameObject::Create("district")->AddComponent<SceneMapDistrict>();
        district->missionBlocks = blocks;
        bool loaded = false;
        district->onLoaded = SceneMapDistrict::Action([&] { loaded = true; });
        district->Init();
        for (int frame = 0; frame < 200 && !loaded; ++frame) runtime.RunFrame();
        EXPECT_TRUE(loaded);
        return *district;
    }

    template <class T>
    T& Spawned(const std::string& id, const std::string& path, engine::Vec3 at, float heading,
               const std::string& aiTriggers) {
        engine::GameObject* object = ResManager::Instantiate(path);
        object->SetActive(false);
        object->GetTransform()->SetPosition(at);
        object->GetTransform()->SetEulerAngles({0, heading, 0});
        auto* item = object->GetComponent<T>();
        item->spawnInfo = std::make_shared<SpawnInfo>();
        item->spawnInfo->ID = id;
        item->spawnInfo->ai_triggers = aiTriggers;
        items[id] = engine::Ref<AbsSpawnItem>(item);
        item->awake = true;
        item->WakeUp();
        return *item;
    }

    engine::Image Snap(engine::Vec3 eye, engine::Vec3 at, float fieldOfView, const std::string& name) {
        engine::Camera* camera = engine::Camera::Main();
        camera->GetTransform()->SetPositionAndRotation(eye, engine::LookRotation(glm::normalize(at - eye)));
        camera->fieldOfView = fieldOfView;
        runtime.RunFrame();
        engine::Image picture = renderer->ReadScreen();
        if (const char* folder = std::getenv("RODUZA_TEST_PICTURES")) {
            picture.SavePng(std::filesystem::path(folder) / (name + ".png"));
        }
        return picture;
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneDrawer> drawer;
};

TEST_F(DistrictPicture, PeopleWalkAndRunAndACarDrivesOnTheBlocksOwnMesh) {
    SceneMapDistrict& district = District("b03");
    const engine::Vec3 roof = district.GetPosition("b03.roof_lookout");
    const engine::Vec3 market = district.GetPosition("b03.market_1");
    ASSERT_NE(NavDispatcher::Instance().GetNavManagerProvider(market), nullptr);

    AbsManController& walker = Spawned<AbsManController>("walker", "items/man/man", market, 0, "0-WalkTo:b03.market_2");
    AbsManController& runner =
        Spawned<AbsManController>("runner", "items/man/man", market + engine::Vec3(2, 0, 0), 0, "0-RunTo:b03.market_3");
    // On the road beside the pavement point.
    const engine::Vec3 lane = district.GetPosition("b03.1_4") + engine::Vec3(3.9f, -0.15f, 0);
    CarController& car =
        Spawned<CarController>("car", "items/vehicles/Vehicles_Compact_3C", lane, 0, "0-WalkTo:b03.1_8");
    for (AbsManController* person : {&walker, &runner}) {
        for (const char* part : {"npc_M_head_01", "hair_M_03", "clothing_M_upper_outside_05",
                                 "clothing_M_lower_outside_02", "clothing_M_shoes_01", "npc_M_hand_01"}) {
            person->LoadDecor(part);
        }
    }
    RunSeconds(1.5f);
    EXPECT_EQ(walker.fsmMachine->CurrentEnum(), ManState::WalkTo);
    EXPECT_EQ(runner.fsmMachine->CurrentEnum(), ManState::RunTo);
    Snap(roof, walker.GetTransform()->GetPosition() + engine::Vec3(0, 1, 0), 12, "district_people_walking");
    // The street below the rooftop, seen from above it.
    const engine::Vec3 across(30, 16, 12);
    Snap(across, car.GetTransform()->GetPosition(), 30, "district_car_driving");
    RunSeconds(6);

    // Each has gone a good way along its walk: the walker at about a walking pace, the runner faster.
    const float walked = glm::distance(walker.GetTransform()->GetPosition(), market);
    const float ran = glm::distance(runner.GetTransform()->GetPosition(), market + engine::Vec3(2, 0, 0));
    EXPECT_GT(walked, 5) << "the walker stands still";
    EXPECT_GT(ran, walked * 1.5f);
    EXPECT_GT(glm::distance(car.GetTransform()->GetPosition(), lane), 15) << "the car stands still";
    Snap(roof, runner.GetTransform()->GetPosition() + engine::Vec3(0, 1, 0), 12, "district_people_later");
    Snap(across, car.GetTransform()->GetPosition(), 30, "district_car_later");
}

}  // namespace
