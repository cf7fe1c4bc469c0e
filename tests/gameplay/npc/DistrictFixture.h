#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
#include "gameplay/npc/NpcFixture.h"
#include "world/district/SceneMap.h"

/// A mission's blocks loaded as a mission loads them, for people and cars to move through on the blocks' own
/// navigation meshes, and a renderer that draws the scene offscreen when a picture is asked for.
class DistrictTest : public NpcTest {
protected:
    DistrictTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterAllTypes();
        engine::Resources::SetRoot(ASSET_DIR);
        engine::AddTemplateLoader();
        engine::AddRenderAssetLoaders();
        engine::ShaderLibrary::Instance().SetFolder(std::filesystem::path(ASSET_DIR) / "shaders");
        window = std::make_unique<engine::Window>(engine::WindowSettings{.width = 640, .height = 360, .vsync = false});
        renderer = std::make_unique<engine::Renderer>(*window);
        engine::GameObject* sun = engine::GameObject::Create("sun").Get();
        sun->GetTransform()->SetEulerAngles({40, -35, 0});
        sun->AddComponent<engine::Light>();
        engine::GameObject* eye = engine::GameObject::Create("camera").Get();
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->farClipPlane = 2000;
    }
    ~DistrictTest() override {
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

    /// An item of the template at `path`, standing at `at` facing `heading`, woken with these rules.
    template <class T>
    T& Spawned(const std::string& id, const std::string& path, engine::Vec3 at, float heading,
               const std::string& aiTriggers) {
        engine::GameObject* object = ResManager::Instantiate(path);
        object->SetName(id);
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

    /// Draws one frame from `eye` looking at `at`. The frame runs like any other, at the current time scale.
    engine::Image Picture(engine::Vec3 eye, engine::Vec3 at, float fieldOfView) {
        engine::Camera* camera = engine::Camera::Main();
        camera->GetTransform()->SetPositionAndRotation(eye, engine::LookRotation(glm::normalize(at - eye)));
        camera->fieldOfView = fieldOfView;
        // Drawn only when asked, so that the seconds in between run at the simulation's own pace.
        const engine::SceneDrawer drawer(runtime, *renderer);
        runtime.RunFrame();
        lines = drawer.LastFrame().lines;
        return renderer->ReadScreen();
    }

    /// Keeps a picture under RODUZA_TEST_PICTURES, when that is set.
    static void Keep(const engine::Image& picture, const std::string& name) {
        if (const char* folder = std::getenv("RODUZA_TEST_PICTURES"); folder && *folder) {
            picture.SavePng(std::filesystem::path(folder) / (name + ".png"));
        }
    }

    engine::Image Snap(engine::Vec3 eye, engine::Vec3 at, float fieldOfView, const std::string& name) {
        engine::Image picture = Picture(eye, at, fieldOfView);
        Keep(picture, name);
        return picture;
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    /// The debug lines of the last picture.
    std::vector<engine::DebugLine> lines;
};
