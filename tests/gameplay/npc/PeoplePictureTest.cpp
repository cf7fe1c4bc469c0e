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
#include "gameplay/npc/NpcFixture.h"

namespace {

/// Dressed people of the shipped template, drawn offscreen as the player would see them from close by.
class PeoplePicture : public NpcTest {
protected:
    PeoplePicture() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterAllTypes();
        engine::Resources::SetRoot(ASSET_DIR);
        engine::AddTemplateLoader();
        engine::AddRenderAssetLoaders();
        engine::ShaderLibrary::Instance().SetFolder(std::filesystem::path(ASSET_DIR) / "shaders");
        window = std::make_unique<engine::Window>(engine::WindowSettings{.width = 640, .height = 360, .vsync = false});
        renderer = std::make_unique<engine::Renderer>(*window);
        drawer = std::make_unique<engine::SceneDrawer>(runtime, *renderer);
        engine::GameObject* eye = engine::GameObject::Create("camera").Get();
        eye->GetTransform()->SetPosition({0, 1.2f, -4.2f});
        eye->GetTransform()->SetEulerAngles({4, 0, 0});
        eye->AddComponent<engine::Camera>();
        engine::GameObject* sun = engine::GameObject::Create("sun").Get();
        sun->GetTransform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<engine::Light>();
    }
    ~PeoplePicture() override {
        drawer.reset();
        renderer.reset();
        window.reset();
    }

    AbsManController& Dressed(const std::string& id, engine::Vec3 at, const std::vector<std::string>& parts,
                              const std::string& prop, const std::string& aiTriggers) {
        engine::GameObject* object = ResManager::Instantiate("items/man/man");
        object->SetActive(false);
        object->GetTransform()->SetPosition(at);
        object->GetTransform()->SetEulerAngles({0, 180, 0});
        auto* person = object->GetComponent<AbsManController>();
        person->spawnInfo = std::make_shared<SpawnInfo>();
        person->spawnInfo->ID = id;
        person->spawnInfo->ai_triggers = aiTriggers;
        person->awake = true;
        person->WakeUp();
        for (const std::string& part : parts) person->LoadDecor(part);
        person->LoadProp(prop);
        items[id] = engine::Ref<AbsSpawnItem>(person);
        return *person;
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneDrawer> drawer;
};

TEST_F(PeoplePicture, DressedPeopleStandWalkAndAimWithTheirProps) {
    AbsManController& gunman = Dressed("gunman", {-1.2f, 0, 0},
                                       {"npc_M_head_01", "hair_M_02", "clothing_M_upper_outside_03",
                                        "clothing_M_lower_outside_02", "clothing_M_shoes_01", "npc_M_hand_01"},
                                       "pistol_01", "0-HideAndFire:M_pistolaim_stand_01");
    AbsManController& walker =
        Dressed("walker", {0, 0, 0},
                {"npc_M_head_02", "hair_M_05", "clothing_M_upper_inside_02", "clothing_M_lower_outside_05",
                 "clothing_M_shoes_04", "npc_M_hand_02", "clothing_M_hat_02"},
                "", "0-PlayAnimation:npc_M_walk_01");
    AbsManController& caller = Dressed("caller", {1.2f, 0, 0},
                                       {"npc_M_head_01", "hair_M_07", "npc_beard_02", "clothing_M_upper_outside_08",
                                        "clothing_M_lower_outside_09", "clothing_M_shoes_06", "npc_M_hand_01"},
                                       "phone_01", "0-A_M_call_idle_01");
    RunSeconds(1.5f);
    for (AbsManController* man : {&gunman, &walker, &caller}) ASSERT_TRUE(man->fsmMachine);
    EXPECT_EQ(gunman.fsmMachine->CurrentEnum(), ManState::HideAndFire);
    ASSERT_TRUE(gunman.propGo);
    EXPECT_TRUE(gunman.fireTrans) << "a gun prop's fire point";
    EXPECT_EQ(gunman.fireSoundName, "pistol_shoot_npc");
    EXPECT_TRUE(gunman.propGo->GetTransform()->IsChildOf(gunman.rightHandTrans.Get()));

    const engine::Image picture = renderer->ReadScreen();
    if (const char* folder = std::getenv("RODUZA_TEST_PICTURES")) {
        picture.SavePng(std::filesystem::path(folder) / "people_states.png");
    }
    // Each figure covers its own column of the picture: something other than the clear colour at chest height.
    const engine::Color32 sky = picture.At(5, picture.height - 5);
    for (float x : {-1.2f, 0.0f, 1.2f}) {
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint({x, 1.25f, 0});
        const engine::Color32 chest = picture.At(int(screen.x), int(screen.y));
        EXPECT_NE(chest, sky) << "no figure at x " << x;
    }
}

}  // namespace
