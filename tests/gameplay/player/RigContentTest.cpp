/*
 * Loads the rig, guns, people and photo camera from the asset folder and plays them in a rendered
 * scene. SetUp builds the runtime, the drawer, a light and the rig; Load then puts a gun in the
 * player's hands and starts the state machine. The tests advance frame by frame, check states and
 * object links, and can save pictures along the way. Services are shared by all tests, so those
 * that install a function in them rely on TearDown to clear it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "app/RegisterAllTypes.h"
#include "core/res/ResManager.h"
#include "data/records/Records.h"
#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/render/scene/SceneDrawer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/player/AimPosition.h"
#include "gameplay/player/AssaultRifle.h"
#include "gameplay/player/Curves.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/RoduzaRifle.h"
#include "gameplay/player/Wanted.h"
#include "missions/MissionServices.h"

namespace {

/// The shipped rig and guns, drawn offscreen at the game's size.
class RigContent : public RenderTest {
protected:
    // The base SetUp comes first because the window and renderer are used below. The runtime must
    // exist before objects are created, and the loaders before the rig is instantiated.
    void SetUp() override {
        RenderTest::SetUp();
        window->SetSize({800, 480});
        // With a simulated clock, time advances by frames, so the frame counts in the tests do not
        // depend on the machine's speed.
        runtime = std::make_unique<engine::SceneRuntime>(engine::SceneRuntime::Options{.simulatedClock = true});
        RegisterAllTypes();
        engine::Resources::SetRoot(ASSET_DIR);
        engine::AddTemplateLoader();
        engine::AddRenderAssetLoaders();
        engine::ShaderLibrary::Instance().SetFolder(std::filesystem::path(ASSET_DIR) / "shaders");
        drawer = std::make_unique<engine::SceneDrawer>(*runtime, *renderer);
        engine::GameObject* sun = engine::GameObject::Create("sun").Get();
        sun->GetTransform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<engine::Light>();
        rig = ResManager::Instantiate("player/PlayerRig");
        player = rig->GetComponent<InputPlayerController>();
    }

    // Clears the services first, as tests leave functions there that refer to their own locals.
    // The drawer was built on the runtime, so it goes before it.
    void TearDown() override {
        PlayerServices::Get() = PlayerServices{};
        drawer.reset();
        runtime.reset();
    }

    // Builds a record with fixed stats, instantiates the gun named by modelId, hands both to the
    // player and starts the main loop. The gun stays in the scene, so a caller that loads several
    // destroys each before the next.
    AbsGun& Load(const std::string& modelId, int type) {
        auto weapon = std::make_shared<WeaponInfo>();
        weapon->ID = modelId;
        weapon->model_id = modelId;
        weapon->type = type;
        weapon->damage = 30;
        weapon->reload = 60;
        weapon->zoom = 70;
        weapon->stability = 60;
        weapon->cart = 5;
        weapon->fire_rate = 0.3f;
        AbsGun* gun = ResManager::InstantiateComponent<AbsGun>("weapon_all/" + modelId);
        EXPECT_NE(gun, nullptr) << modelId;
        player->OnGunLoaded(gun, weapon);
        player->StartRoutine(player->MainLoopC(), "MainLoopC");
        return *gun;
    }

    void Save(const std::string& name) {
        // The frame runs even when no picture folder is set, so saving pictures does not alter a
        // test's timing.
        runtime->RunFrame();
        if (const auto folder = PictureFolder()) renderer->ReadScreen().SavePng(*folder / (name + ".png"));
    }

    std::unique_ptr<engine::SceneRuntime> runtime;
    std::unique_ptr<engine::SceneDrawer> drawer;
    engine::GameObject* rig = nullptr;
    InputPlayerController* player = nullptr;
};

}  // namespace

TEST_F(RigContent, TheRigHoldsItsSixCamerasAndItsHands) {
    ASSERT_NE(player, nullptr);
    for (const auto* camera : {&player->realCamera, &player->handCamera, &player->handAimCamera, &player->zoomOutCamera,
                               &player->zoomInFarCamera, &player->zoomInNearCamera}) {
        ASSERT_TRUE(*camera);
    }
    // The rig node is the world camera's parent and the aiming hands camera's grandparent.
    engine::Transform* node = player->realCamera->GetTransform()->GetParent();
    // Fixes the depth of both cameras under the rig: the world camera one level down, the aiming
    // hands camera two.
    EXPECT_EQ(player->handAimCamera->GetTransform()->GetParent()->GetParent(), node);
    EXPECT_FALSE(player->zoomOutCamera->IsEnabled());
    ASSERT_TRUE(player->handsAnimation);
    for (const char* clip : {"handsFP01_roduza01_idle", "handsFP01_roduza01_aim", "handsFP01_roduza01_reload",
                             "handsFP01_assault01_shot", "handsFP01_pistol01_aim_shoot", "handsFP01_takephoto_01"}) {
        // A length above zero shows that the clip was found under this name and is not empty.
        EXPECT_GT(player->AnimLength(clip), 0) << clip;
    }
    EXPECT_FALSE(player->handRenderers.empty());
}

TEST_F(RigContent, EveryTableGunLoadsWithItsCurvesAndMounts) {
    // Takes the guns from the folder itself, so a newly added file is tested without a change
    // here. Each entry has to load as an AbsGun under its file name without the extension.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ASSET_DIR) / "weapon_all")) {
        const std::string id = entry.path().stem().string();
        auto* gun = ResManager::InstantiateComponent<AbsGun>("weapon_all/" + id);
        ASSERT_NE(gun, nullptr) << id;
        EXPECT_TRUE(gun->aimCurve && gun->recoilCurve && gun->recoilCurveSlow) << id;
        EXPECT_FALSE(gun->soundName.empty()) << id;
        // Only this class is required to have a scope and a muzzle node.
        if (dynamic_cast<RoduzaRifle*>(gun)) EXPECT_TRUE(gun->scopeTrans && gun->muzzleTrans) << id;
        engine::SceneRuntime::Get().DestroyImmediate(gun->GetGameObject());
    }
}

TEST_F(RigContent, HipViewsOfTheThreeGunClasses) {
    struct Case {
        const char* id;
        int type;
    };
    for (const Case& c : {Case{"roduza_rifle_01_all", 1}, Case{"assault_body_01", 2}, Case{"pistol_body_01", 3}}) {
        AbsGun& gun = Load(c.id, c.type);
        // Gives the state machine time to settle in Idle before the state is checked and the
        // picture taken.
        for (int i = 0; i < 20; ++i) runtime->RunFrame();
        EXPECT_EQ(player->CurrentState(), PlayerState::Idle) << c.id;
        EXPECT_GT(gun.weaponRenderers.size(), 0u) << c.id;
        Save(std::string("hip_") + c.id);
        // Removes this gun so that it is not in the next one's picture.
        engine::SceneRuntime::Get().DestroyImmediate(gun.GetGameObject());
    }
}

TEST_F(RigContent, TheScopeAndTheBulletCameraOnAPerson) {
    engine::GameObject* man = ResManager::Instantiate("people/man");
    man->GetTransform()->SetPosition({0, 0, 25});
    auto* item = man->AddComponent<Dummy>();
    // With 10 hit points against the gun's 30 damage, a single hit is the last shot.
    item->hp = 10;
    PlayerServices::Get().isLastTarget = [item](AbsItem* target) { return target == item; };
    engine::GameObject* start = engine::GameObject::Create("position").Get();
    start->GetTransform()->SetPosition({0, 14, -30});
    auto* position = start->AddComponent<PlayerAimPosition>();
    // The man stands 55 units ahead and 14 below, an angle of about 14 degrees, so this pitch puts
    // him in the middle of the view.
    position->defaultLocalEulers = {14, 0, 0};
    PlayerAimPositionManager::Instance().Register(position);
    PlayerAimPositionManager::Instance().ChangeAimPosition("");
    player->UpdateAimPosition();
    AbsGun& gun = Load("roduza_rifle_01_all", 1);
    for (int i = 0; i < 20; ++i) runtime->RunFrame();
    Save("hip_over_block");
    player->Zoom(0.6f);
    for (int i = 0; i < 60; ++i) runtime->RunFrame();
    EXPECT_EQ(player->CurrentState(), PlayerState::Aim);
    // At a zoom of 0.6, the world camera's field of view must have narrowed to less than 20
    // degrees.
    EXPECT_LT(player->realCamera->fieldOfView, 20);
    Save("scope_world");
    auto shot = std::make_shared<ShotInfo>();
    shot->target = engine::Ref<AbsItem>(item);
    shot->raycastHit.point = {0, 1.2f, 25};
    // The shot is made by hand and passed straight to the gun, so the point hit does not depend on
    // the sway or the aim ray.
    gun.NormalMotion(player, shot);
    for (int i = 0; i < 30; ++i) runtime->RunFrame();
    Save("bullet_camera_flight");
    // The earlier 30 frames, the one Save ran and these 24 bring the bullet to the strike, so
    // changing a count moves both pictures.
    for (int i = 0; i < 24; ++i) runtime->RunFrame();
    Save("bullet_camera_strike");
    EXPECT_THAT(item->heard, ::testing::Contains("damage 30"));
}

TEST_F(RigContent, ThePhotoStopsGameTimeAndIsPutAwayOnce) {
    Load("assault_body_01", 2);
    for (int i = 0; i < 10; ++i) runtime->RunFrame();
    std::vector<bool> locks;
    // Records each call in order, so the test can check both the pairing and the number of locks.
    PlayerServices::Get().lockUi = [&](bool locked) { locks.push_back(locked); };
    Wanted* wanted = ResManager::InstantiateComponent<Wanted>("items/WantedCamera_Light");
    runtime->RunFrame();
    EXPECT_EQ(wanted->renderTexture->Width(), Wanted::PhotoSize());
    ASSERT_TRUE(wanted->wantedCamera);
    EXPECT_FALSE(wanted->wantedCamera->IsEnabled());  // Nobody sees the photo yet: it is not filmed.
    wanted->Show();
    EXPECT_TRUE(wanted->wantedCamera->IsEnabled());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(wanted->state);
    EXPECT_EQ(wanted->state->GetName(), "handsFP01_takephoto_01");
    const float take = player->AnimLength("handsFP01_takephoto_01");
    // Steps in sixtieths of a second until the take clip has had its full length and a tenth more,
    // when the look clip should have replaced it.
    for (int i = 0; i * (1.0f / 60) < take + 0.1f; ++i) runtime->RunFrame();
    EXPECT_EQ(wanted->state->GetName(), "handsFP01_lookphoto_01");
    EXPECT_GT(wanted->state->GetTime(), 0);  // Driven in real time while the game stands still.
    // The UI is locked only while the photo comes out and is free again once it is being looked
    // at.
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    wanted->Hide();
    // The second call must change nothing: the list below gains just one more lock and unlock.
    wanted->Hide();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    for (int i = 0; i < 90; ++i) runtime->RunFrame();
    EXPECT_EQ(locks, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(wanted->state);
    EXPECT_FALSE(wanted->wantedCamera->IsEnabled());
}

TEST_F(RigContent, APhotoPutAwayWhileComingOutStillUnlocksTheUi) {
    Load("roduza_rifle_01_all", 1);
    for (int i = 0; i < 10; ++i) runtime->RunFrame();
    int locked = 0;
    // Keeps locks minus unlocks, so 0 at the end means that every lock was released, however many
    // there were.
    PlayerServices::Get().lockUi = [&](bool on) { locked += on ? 1 : -1; };
    Wanted* wanted = ResManager::InstantiateComponent<Wanted>("items/WantedCamera_Light");
    runtime->RunFrame();
    wanted->Show();
    runtime->RunFrame();
    wanted->Hide();  // In Idle: the put-away clip plays.
    for (int i = 0; i < 120; ++i) runtime->RunFrame();
    EXPECT_EQ(locked, 0);
    EXPECT_FALSE(wanted->state);
}

TEST_F(RigContent, TheWantedPhotoShowsItsPersonOnThePhone) {
    Load("roduza_rifle_01_all", 1);
    for (int i = 0; i < 10; ++i) runtime->RunFrame();
    auto row = std::make_shared<SpawnInfo>();
    row->ID = "MissionInfo_05_003";
    row->path = "items/man/man";
    row->tag = SpawnInfo::TAG_TARGET;
    const auto& prepare = MissionServices::Get().prepareWanted;
    ASSERT_TRUE(prepare);
    // Preparing builds the photo ahead of time and returns the function that shows it later.
    const std::function<void()> show = prepare(row);
    ASSERT_TRUE(show);
    Wanted* wanted = nullptr;
    // The returned function gives no access to the Wanted object, so it is looked for under the
    // scene's roots, inactive objects included.
    for (engine::GameObject* root : runtime->Roots()) {
        if (!wanted) wanted = root->GetComponentInChildren<Wanted>(true);
    }
    ASSERT_NE(wanted, nullptr);
    auto* person = wanted->GetGameObject()->GetComponentInChildren<AbsManController>(true);
    ASSERT_NE(person, nullptr);
    // A posed copy of its own: the mission's person keeps its row and its behaviour.
    ASSERT_TRUE(person->spawnInfo);
    // The copy has a row object of its own with the same ID, so changing one leaves the other
    // alone.
    EXPECT_NE(person->spawnInfo, row);
    EXPECT_EQ(person->spawnInfo->ID, row->ID);
    // With its controller disabled, the figure holds its pose and does not act in the scene.
    EXPECT_FALSE(person->IsEnabled());
    for (const char* part : {"npc_M_head_01", "hair_M_02", "clothing_M_upper_outside_03", "clothing_M_lower_outside_02",
                             "clothing_M_shoes_01", "npc_M_hand_01"}) {
        // Dresses the copy by hand; the frames that follow let the parts settle before the photo
        // is shown.
        person->LoadDecor(part);
    }
    for (int i = 0; i < 60; ++i) runtime->RunFrame();
    show();
    const float take = player->AnimLength("handsFP01_takephoto_01");
    for (int i = 0; i * (1.0f / 60) < take + 0.2f; ++i) runtime->RunFrame();
    const int layer = engine::Layers::FromName("Wanted");
    for (const auto* renderer : person->GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        // Checked on each skinned renderer, clothes included, since a part left on another layer
        // would not be with the rest of the figure.
        EXPECT_EQ(renderer->GetGameObject()->GetLayer(), layer) << renderer->GetGameObject()->GetName();
    }
    ASSERT_TRUE(wanted->phoneGo);
    EXPECT_EQ(wanted->phoneGo->GetTransform()->GetParent(), player->gunParentTrans.Get());
    Save("wanted_phone");
    // The phone's screen shows the left half of the photo: the person stands there, on the plain backdrop.
    const engine::Image photo = wanted->renderTexture->ReadPixels();
    ASSERT_GT(photo.width, 0);
    if (const auto folder = PictureFolder()) photo.SavePng(*folder / "wanted_photo.png");
    // A pixel near the corner serves as the backdrop's colour, which works as long as the figure
    // does not reach it.
    const engine::Color32 backdrop = photo.At(1, 1);
    int personPixels = 0, rightPixels = 0;
    for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < photo.width; ++x) {
            // A pixel counts as part of the figure when its colour is more than 40 away from the
            // backdrop, which leaves out small differences in shade.
            const bool figure = ColorDistance(photo.At(x, y), backdrop) > 40;
            (x < photo.width / 2 ? personPixels : rightPixels) += figure ? 1 : 0;
        }
    }
    // The left half must hold figure pixels worth over a twentieth of the whole photo: for 100 by
    // 100 pixels, more than 500. With 2000 on the left, the right half may have at most 499.
    EXPECT_GT(personPixels, photo.width * photo.height / 20);
    EXPECT_LT(rightPixels, personPixels / 4);
    wanted->Hide();
}
