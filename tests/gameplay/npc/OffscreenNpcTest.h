#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/RegisterAllTypes.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "gameplay/npc/NpcFixture.h"

/// People and cars of the shipped templates in a small offscreen window, with a sun and a main camera, for the
/// tests that look at what they draw.
class OffscreenNpcTest : public NpcTest {
protected:
    OffscreenNpcTest(engine::Vec3 sunAngles, engine::Vec3 eye, engine::Vec3 eyeAngles) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterAllTypes();
        engine::Resources::SetRoot(ASSET_DIR);
        engine::AddTemplateLoader();
        engine::AddRenderAssetLoaders();
        engine::ShaderLibrary::Instance().SetFolder(std::filesystem::path(ASSET_DIR) / "shaders");
        window = std::make_unique<engine::Window>(engine::WindowSettings{.width = 640, .height = 360, .vsync = false});
        renderer = std::make_unique<engine::Renderer>(*window);
        engine::GameObject* sun = engine::GameObject::Create("sun").Get();
        sun->GetTransform()->SetEulerAngles(sunAngles);
        sun->AddComponent<engine::Light>();
        engine::GameObject* camera = engine::GameObject::Create("camera").Get();
        camera->GetTransform()->SetPosition(eye);
        camera->GetTransform()->SetEulerAngles(eyeAngles);
        mainCamera = camera->AddComponent<engine::Camera>();
    }
    ~OffscreenNpcTest() override {
        renderer.reset();
        window.reset();
    }

    /// Puts the main camera at `eye` looking at `at` with this field of view.
    static void Aim(engine::Vec3 eye, engine::Vec3 at, float fieldOfView) {
        engine::Camera* camera = engine::Camera::Main();
        camera->GetTransform()->SetPositionAndRotation(eye, engine::LookRotation(glm::normalize(at - eye)));
        camera->fieldOfView = fieldOfView;
    }

    /// Keeps a picture under RODUZA_TEST_PICTURES, when that is set.
    static void Keep(const engine::Image& picture, const std::string& name) {
        if (const char* folder = std::getenv("RODUZA_TEST_PICTURES"); folder && *folder) {
            picture.SavePng(std::filesystem::path(folder) / (name + ".png"));
        }
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Camera* mainCamera = nullptr;
};
