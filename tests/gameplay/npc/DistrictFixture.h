#pragma once

#include <memory>
#include <string>

#include "core/res/ResManager.h"
#include "engine/render/scene/SceneDrawer.h"
#include "gameplay/npc/OffscreenNpcTest.h"
#include "world/district/SceneMap.h"

/// A mission's blocks loaded as a mission loads them, for people and cars to move through on the blocks' own
/// navigation meshes, and a renderer that draws the scene offscreen when a picture is asked for.
class DistrictTest : public OffscreenNpcTest {
protected:
    DistrictTest() : OffscreenNpcTest({40, -35, 0}, {}, {}) { mainCamera->farClipPlane = 2000; }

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
        Aim(eye, at, fieldOfView);
        // Drawn only when asked, so that the seconds in between run at the simulation's own pace.
        const engine::SceneDrawer drawer(runtime, *renderer);
        runtime.RunFrame();
        lines = drawer.LastFrame().lines;
        return renderer->ReadScreen();
    }

    engine::Image Snap(engine::Vec3 eye, engine::Vec3 at, float fieldOfView, const std::string& name) {
        engine::Image picture = Picture(eye, at, fieldOfView);
        Keep(picture, name);
        return picture;
    }

    /// The debug lines of the last picture.
    std::vector<engine::DebugLine> lines;
};
