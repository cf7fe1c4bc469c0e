/*
 * Starts the game, moves through its menu screens and checks which gun is on show, what holds it,
 * which layer and paint it has, and what stays behind once a screen has closed. ReachMain comes
 * first in each test, Open and Back then move between screens, and ShownGun, Guns and Paint read
 * the result back out of the scene. The preview's state sits in statics of WeaponDetailHolder,
 * which the tests read again after a change and in two cases replace by hand. Apart from the test
 * of the mission's stage, each one ends by checking that Errors() is empty, which covers its whole
 * run.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Sprite.h"
#include "framework/providers/ResourcesProvider.h"
#include "gameplay/player/AbsGun.h"
#include "screens/MenuFixture.h"
#include "screens/bases/Screens.h"
#include "screens/parts/GunCamera.h"
#include "screens/parts/HeroFigure.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "screens/parts/WeaponTextureHolder.h"
#include "screens/shop/OfferDialogs.h"
#include "screens/shop/PaintSelectState.h"
#include "ui/manager/WidgetManager.h"

using namespace engine;
using testing::IsEmpty;

/// A returning player on the main screen of a high-tier device, where the hero holds the weapon shown.
class WeaponPreview : public MenuTest {
protected:
    // ASSERT_TRUE needs a function that returns void, and a failure in it leaves this helper only,
    // not the test that called it.
    void ReachMain(Vec2 size = {1280, 720}) {
        StartGame(size);
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; })) << CurrentKey();
        // RunUntil stops as soon as the key matches, so this gives the screen more game time
        // before a test looks at it.
        RunSeconds(1.5f);
    }

    // The messages go to the new screen in the order given, so a caller has to keep the order that
    // screen reads them in.
    void Open(const std::string& key, const Args& messages = {}) {
        Screens::Next(key, messages);
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == key; }, 5)) << key << ", current: " << CurrentKey();
        RunSeconds(1.5f);
    }

    // Waits for the key to change, not for a certain screen, and reports nothing if it never does.
    // A test that depends on where it lands checks CurrentKey() itself afterwards.
    void Back() {
        const std::string from = CurrentKey();
        Screens::Last();
        RunUntil([&] { return CurrentKey() != from; }, 5);
        RunSeconds(1);
    }

    /// The guns standing in the scene: the preview's, and any left behind.
    std::vector<AbsGun*> Guns() {
        // Searches from every root of the scene, not from the preview's own reference, so a gun
        // that nothing points to any more is still counted.
        std::vector<AbsGun*> guns;
        for (GameObject* root : SceneRuntime::Get().Roots()) {
            for (AbsGun* gun : root->GetComponentsInChildren<AbsGun>(true)) guns.push_back(gun);
        }
        return guns;
    }

    static AbsGun* ShownGun() {
        // Gives null both when no gun object is there and when the object has no AbsGun, so
        // callers check the result before they use it.
        GameObject* gun = WeaponDetailHolder::sWeaponGo.TryGet();
        return gun ? gun->GetComponent<AbsGun>() : nullptr;
    }
};

// The parameter is the screen size the game starts with, so the test body runs once for each size
// listed under Shapes.
class PreviewShapes : public WeaponPreview, public testing::WithParamInterface<Vec2> {};

TEST_P(PreviewShapes, TheMainScreenPaintShopAndWeaponSaleShowTheirWeaponWithoutAnError) {
    const Vec2 size = GetParam();
    // The casts to int keep the label short: 1280 and 720 give "1280x720", where std::to_string on
    // a float would add six decimals.
    const std::string shape = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    ReachMain(size);
    RunSeconds(2);
    Picture("preview-main");
    GameData& data = GameData::Instance();
    Open("PaintSelectState", {data.GetEquipedWeaponInfo(1)});
    Picture("preview-paint");
    Back();
    // The sale takes two messages, the weapon and its offer, both looked up under the same key.
    Open("RecommendWeaponState", {data.GetWeaponInfo("WeaponInfo_05"), data.GetLtoInfoByKey("WeaponInfo_05")});
    Picture("preview-sale");
    Back();
    EXPECT_THAT(Errors(), IsEmpty()) << shape;
}

// One wide shape and one narrower: 1280x720 is 16:9 and 1024x768 is 4:3.
INSTANTIATE_TEST_SUITE_P(Shapes, PreviewShapes, testing::Values(Vec2{1280, 720}, Vec2{1024, 768}));

namespace {

/// The texture a renderer's first material paints the gun with, or none.
std::shared_ptr<TextureBase> Paint(const AbsGun& gun) {
    // A missing renderer, an empty material list and an empty first slot all count as no paint.
    const MeshRenderer* renderer = gun.mainRenderer.TryGet();
    if (!renderer || renderer->materials.empty() || !renderer->materials[0]) return nullptr;
    const auto& material = *renderer->materials[0];
    // The shader decides before the texture is asked for: unless its name contains "Decal", the
    // gun counts as unpainted, whatever the material holds under _DecalTex.
    if (!material.GetShader() || material.GetShader()->Name().find("Decal") == std::string_view::npos) return nullptr;
    return material.GetTexture("_DecalTex");
}

}  // namespace

TEST_F(WeaponPreview, TheMainScreenPutsItsWeaponInTheHerosHandAndTheCameraOnHim) {
    ReachMain();
    GameObject* scene = WeaponDetailHolder::sSceneManGo.TryGet();
    ASSERT_NE(scene, nullptr) << "a high-tier device past its first mission has the character scene";
    EXPECT_TRUE(scene->IsActiveInHierarchy());
    // The hero's scene and the bare stage take turns: where one is active, the other must be off.
    EXPECT_FALSE(WeaponDetailHolder::sSceneWeaponGo->IsActiveInHierarchy());
    AbsGun* gun = ShownGun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->weaponInfo()->ID, WeaponDetailHolder::sWeaponInfo->ID);
    EXPECT_EQ(gun->GetTransform()->GetParent(), scene->FindChild(WeaponDetailHolder::kHandBone)->GetTransform());
    EXPECT_EQ(gun->GetGameObject()->GetLayer(), Layers::FromName("Player1"));
    GunCamera& camera = GunCamera::Instance();
    EXPECT_EQ(camera.target.TryGet(), scene->FindChild("Rotate_Center_Point/Main Camera")->GetTransform());
    EXPECT_TRUE(camera.rotate);
    // The hero is dressed on his own bones: no part keeps the copy of the skeleton it was made on.
    GameObject* hero = scene->FindChild("hero_01");
    ASSERT_NE(hero, nullptr);
    const std::vector<SkinnedMeshRenderer*> parts = hero->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    // The lower bound keeps the loop below from passing merely because no parts were found.
    EXPECT_GE(parts.size(), 6u);
    Transform* bones = hero->GetTransform()->Find("Bip001");
    for (SkinnedMeshRenderer* part : parts) {
        for (const auto& bone : part->bones) {
            // The walk goes up from the bone through its parents and stops at Bip001. A bone from
            // another skeleton runs past its root and ends at null, which fails the comparison.
            Transform* at = bone.TryGet();
            ASSERT_NE(at, nullptr) << part->GetGameObject()->GetName();
            while (at && at != bones) at = at->GetParent();
            EXPECT_EQ(at, bones) << part->GetGameObject()->GetName() << " follows a bone that is not the hero's";
        }
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(WeaponPreview, TheArrowsPutEachClassInHisHandAndHeHoldsAPistolOutInBothHands) {
    ReachMain();
    GameData& data = GameData::Instance();
    auto* hero = WeaponDetailHolder::sSceneManGo->FindChild("hero_01")->GetComponent<HeroFigure>();
    ASSERT_NE(hero, nullptr);
    // Three steps go once round the three classes and end on the one they began with, whichever
    // that was.
    for (int step = 0; step < 3; ++step) {
        // Read before the tap, because the tap replaces sWeaponInfo.
        const int type = WeaponDetailHolder::sWeaponInfo->type;
        Tap(*Find("MainState", "main_weapon_detail", "main_rightbg"));
        RunSeconds(0.5f);
        // The classes run from 1 to 3 and wrap round: 1 gives 2, 2 gives 3, and 3 % 3 + 1 gives 1.
        const int next = type % 3 + 1;
        ASSERT_EQ(WeaponDetailHolder::sWeaponInfo->type, next);
        AbsGun* gun = ShownGun();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->weaponInfo()->ID, data.GetEquipedWeaponInfo(next)->ID);
        EXPECT_EQ(gun->GetTransform()->GetParent(),
                  WeaponDetailHolder::sSceneManGo->FindChild(WeaponDetailHolder::kHandBone)->GetTransform());
        EXPECT_EQ(Guns().size(), 1u) << "the gun shown before is gone";
        // Class 3 is held with the pistol clip, while 1 and 2 share the rifle clip.
        const std::string grip = next == 3 ? hero->pistolClip : hero->rifleClip;
        EXPECT_EQ(hero->GripClip(), grip);
        // GripClip() only says which clip the hero has chosen; this checks that his Animation is
        // really playing it.
        EXPECT_TRUE(hero->GetGameObject()->GetComponent<Animation>()->IsPlaying(grip)) << grip;
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(WeaponPreview, OtherScreensShowTheGunAloneOnTheStageAndTheMainScreenGivesItBack) {
    ReachMain();
    GameData& data = GameData::Instance();
    Open("WeaponSelectState", {data.GetEquipedWeaponInfo(1)});
    EXPECT_FALSE(WeaponDetailHolder::sSceneManGo->IsActiveInHierarchy());
    EXPECT_TRUE(WeaponDetailHolder::sSceneWeaponGo->IsActiveInHierarchy());
    ASSERT_EQ(Guns().size(), 1u);
    EXPECT_EQ(ShownGun()->weaponInfo()->ID, data.GetEquipedWeaponInfo(1)->ID);
    EXPECT_EQ(ShownGun()->GetTransform()->GetParent(), nullptr) << "the gun stands on the stage, out of his hand";
    Back();
    // Back() does not say where it ended, so the screen is checked before the scene is.
    ASSERT_EQ(CurrentKey(), "MainState");
    EXPECT_TRUE(WeaponDetailHolder::sSceneManGo->IsActiveInHierarchy());
    EXPECT_FALSE(WeaponDetailHolder::sSceneWeaponGo->IsActiveInHierarchy());
    EXPECT_EQ(Guns().size(), 1u);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(WeaponPreview, AStageMadeWhereAMissionPlaysWaitsSwitchedOffAndLeavesTheCityItsHaze) {
    ReachMain();
    // The mission's scene has come in with its own haze, and the stage of the menus has gone with theirs.
    GameObject* environment = GameObject::Create("Environment").Get();
    // These settings belong to the mission, and their address is what the last check compares
    // with.
    auto* city = environment->AddComponent<RenderSettings>();
    // No frame runs between here and Make, so the old stage has to go at once.
    SceneRuntime::Get().DestroyImmediate(WeaponDetailHolder::sSceneWeaponGo.Get());
    // Emptied so that the check after Make can only be met by a stage that Make put there.
    WeaponDetailHolder::sSceneWeaponGo = nullptr;
    // A screen asked after from the mission makes a detail part, and with it a new stage.
    const auto part = WeaponDetailHolder::Make("MainState", {0, 0}, {1, 1});
    ASSERT_NE(WeaponDetailHolder::sSceneWeaponGo.TryGet(), nullptr);
    EXPECT_FALSE(WeaponDetailHolder::sSceneWeaponGo->IsActiveInHierarchy());
    EXPECT_EQ(RenderWorld::Get().Settings(), city) << "the studio's dark haze would cover the city";
    // The test made this part itself, outside any screen, so it also removes it.
    part->Destroy();
}

TEST_F(WeaponPreview, ThePaintShopShowsEachPaintOnTheGunWithoutInstallingIt) {
    ReachMain();
    GameData& data = GameData::Instance();
    const auto weapon = data.GetEquipedWeaponInfo(1);
    const auto paints = data.GetPaintInfos(weapon->ID);
    // The loop below uses indexes 0 to 2, so fewer than three paints would read past the end.
    ASSERT_GE(paints.size(), 3u);
    Open("PaintSelectState", {weapon});
    auto shop = std::dynamic_pointer_cast<PaintSelectState>(Screen("PaintSelectState"));
    ASSERT_NE(shop, nullptr);
    // In the shop the camera follows the overview point, not the camera point in the hero's scene
    // that it follows on the main screen.
    EXPECT_EQ(GunCamera::Instance().target.TryGet(), WeaponDetailHolder::OverviewPoint());
    // The order jumps about, so each step changes the paint and one of them goes back from 2 to 0.
    for (const int index : {2, 0, 1}) {
        shop->ResetView(index);
        RunSeconds(0.5f);
        AbsGun* gun = ShownGun();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->weaponInfo()->ID, weapon->ID);
        const auto decal = Resources::Load<Texture>("decal/" + paints[std::size_t(index)]->res_id);
        // Paint() returns null for an unpainted gun, so a decal that failed to load would match it
        // and pass unnoticed without this check.
        ASSERT_NE(decal, nullptr);
        // Compares pointers, not pixels: the gun must wear the very texture object that
        // Resources::Load returns for this path.
        EXPECT_EQ(Paint(*gun), decal) << paints[std::size_t(index)]->ID;
    }
    EXPECT_FALSE(std::ranges::any_of(paints, [](const auto& paint) { return paint->install; }));
    // Out of the shop the gun wears what is installed: nothing.
    Back();
    ASSERT_EQ(CurrentKey(), "MainState");
    // The first tap comes before the loop's test, so the weapon is switched at least once even if
    // class 1 is already shown. From class 1 it takes three taps in all, through 2 and 3 and back
    // to 1.
    Tap(*Find("MainState", "main_weapon_detail", "main_rightbg"));
    while (WeaponDetailHolder::sWeaponInfo->type != 1) Tap(*Find("MainState", "main_weapon_detail", "main_rightbg"));
    RunSeconds(0.5f);
    ASSERT_NE(ShownGun(), nullptr);
    EXPECT_EQ(Paint(*ShownGun()), nullptr);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(WeaponPreview, TheWeaponSaleFilmsItsOwnModelAndTakesItAwayWhenItHasGone) {
    ReachMain();
    GameData& data = GameData::Instance();
    const auto weapon = data.GetWeaponInfo("WeaponInfo_05");
    const auto offer = data.GetLtoInfoByKey("WeaponInfo_05");
    // Counted before the sale opens, so the later checks measure only what the sale adds and takes
    // away.
    const std::size_t before = Guns().size();
    Open("RecommendWeaponState", {weapon, offer});
    // This shared pointer keeps the screen object alive after it closes, which lets the end of the
    // test still read weaponGo and weaponCameraGo.
    auto sale = std::dynamic_pointer_cast<RecommendWeaponState>(Screen("RecommendWeaponState"));
    ASSERT_NE(sale, nullptr);
    // Refreshed again while open, it still shows one model.
    sale->Reset({weapon, offer});
    RunSeconds(1);
    GameObject* model = sale->weaponGo.TryGet();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetComponent<AbsGun>()->weaponInfo()->ID, "WeaponInfo_05");
    EXPECT_EQ(model->GetLayer(), Layers::FromName("Item1"));
    // Exactly one more, although the sale was filled twice: once on opening and once by Reset.
    EXPECT_EQ(Guns().size(), before + 1);
    ASSERT_TRUE(sale->weaponCameraGo);
    auto* camera = sale->weaponCameraGo->FindChild("Rotate_Camera")->GetComponentInChildren<Camera>(true);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->IsEnabled()) << "the rig's camera only marks the viewpoint";
    GameObject* picture = Find("RecommendWeaponState", "recommendweapon_01panel", RecommendWeaponState::kPicture);
    ASSERT_NE(picture, nullptr);
    const auto texture = picture->GetComponent<TextureWidget>()->texture;
    ASSERT_NE(texture, nullptr);
    // The checks inside the loop run only for a camera that draws into this texture. Without the
    // flag, finding none would pass in silence.
    bool filmed = false;
    for (GameObject* root : SceneRuntime::Get().Roots()) {
        for (Camera* filming : root->GetComponentsInChildren<Camera>()) {
            if (filming->targetTexture != texture) continue;
            filmed = true;
            // Positions are floats, so the two cameras may lie up to a thousandth of a unit apart.
            EXPECT_LT(glm::distance(filming->GetTransform()->GetPosition(), camera->GetTransform()->GetPosition()),
                      1e-3f);
            // The camera sees only the layer the model is on, so the gun in the hero's hand, on
            // Player1, stays out of the picture.
            EXPECT_EQ(filming->GetCullingLayers(), std::vector<std::string>{"Item1"});
        }
    }
    EXPECT_TRUE(filmed) << "a camera draws into the dialog's picture";
    Screens::Last();
    RunSeconds(1);
    EXPECT_FALSE(sale->weaponGo);
    EXPECT_FALSE(sale->weaponCameraGo);
    EXPECT_EQ(Guns().size(), before) << "the sale's model is gone with it";
    EXPECT_THAT(Errors(), IsEmpty());
}

namespace {

/// How many materials below `root` show a dusk picture.
int DuskPictures(GameObject& root) {
    int count = 0;
    for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) {
        for (const auto& material : renderer->materials) {
            const auto picture = material ? material->GetTexture("_MainTex") : nullptr;
            // The condition adds 1 or 0. Empty slots and materials without a main texture add 0,
            // and a picture used by two materials counts twice.
            count += picture && picture->name.ends_with("_dusk");
        }
    }
    return count;
}

/// How many of the blocks' street lamps below `root` are switched on.
int LampsOn(GameObject& root) {
    // Counts objects named exactly "lamps", not single lights. One under a parent that is switched
    // off does not count, so the scene has to be active when this is called.
    int count = 0;
    for (const Transform* below : root.GetComponentsInChildren<Transform>(true))
        count += below->GetGameObject()->GetName() == "lamps" && below->GetGameObject()->IsActiveInHierarchy();
    return count;
}

}  // namespace

TEST_F(WeaponPreview, BothCharacterScenesComeFromTheirBundlesWithWhatTheScreensLookFor) {
    ReachMain();
    for (const char* id : {"Scene_main3D_asl", "Scene_main3D_01_asl"}) {
        GameObject* scene = nullptr;
        // Kept apart from the pointer, because the answer may be null: the wait ends on any
        // answer, and the next check tells whether a scene came with it.
        bool answered = false;
        ResourcesProvider::InstantiateAsync(std::string("r://") + id + "." + id, [&](GameObject* loaded) {
            scene = loaded;
            answered = true;
        });
        ASSERT_TRUE(RunUntil([&] { return answered; }, 5)) << id;
        ASSERT_NE(scene, nullptr) << id;
        EXPECT_NE(scene->FindChild(WeaponDetailHolder::kHandBone), nullptr) << id;
        GameObject* eye = scene->FindChild("Rotate_Center_Point/Main Camera");
        ASSERT_NE(eye, nullptr) << id;
        EXPECT_NE(eye->GetComponent<Camera>(), nullptr) << id;
        GameObject* light = scene->FindChild("Rotate_Center_Point/Directional light");
        ASSERT_NE(light, nullptr) << id;
        EXPECT_NE(light->GetComponent<Light>(), nullptr) << id;
        // The old town round the tower is scenery, lit by its own baked light.
        WeaponDetailHolder::KeepOnlyTheCitysLooks(*scene);
        GameObject* city = scene->FindChild("city");
        ASSERT_NE(city, nullptr) << id;
        EXPECT_THAT(city->GetComponentsInChildren<Collider>(true), IsEmpty()) << id;
        // Counts the renderers whose lightmap index is zero or more; at least 21 are needed to
        // pass.
        int lit = 0;
        for (const MeshRenderer* renderer : city->GetComponentsInChildren<MeshRenderer>(true))
            lit += renderer->lightmapIndex >= 0;
        EXPECT_GT(lit, 20) << id;
        // At dusk the town has its windows lit, in pictures of its own.
        EXPECT_EQ(DuskPictures(*city) > 0, std::string(id) == "Scene_main3D_01_asl") << id;
        // and its street lamps on.
        EXPECT_EQ(LampsOn(*city) > 0, std::string(id) == "Scene_main3D_01_asl") << id;
        // Shown in place of the scene the main screen drew, with the weapon in the hero's hand.
        SceneRuntime::Get().Destroy(WeaponDetailHolder::sSceneManGo.Get());
        WeaponDetailHolder::sSceneManGo = Ref<GameObject>(scene);
        // Handed over switched off, so that showing it is left to the main screen's Reset. It also
        // has to come after the lamps are counted, since they count only while active.
        scene->SetActiveRecursively(false);
        Screen("MainState")->Reset({});
        RunSeconds(2);
        EXPECT_EQ(ShownGun()->GetTransform()->GetParent(),
                  scene->FindChild(WeaponDetailHolder::kHandBone)->GetTransform());
        Picture(std::string("preview-hero-") + id);
    }
    // The blocks themselves, as a mission loads them, keep their afternoon.
    const auto block = Resources::Load<GameObject>("SceneMap/b03");
    ASSERT_TRUE(block);
    EXPECT_EQ(DuskPictures(*block), 0);
    ASSERT_NE(block->FindChild("lamps"), nullptr);
    // Asks for the object's own switch, which does not depend on its parents: the block is only
    // loaded here, not placed in the scene.
    EXPECT_FALSE(block->FindChild("lamps")->IsActiveSelf());
    EXPECT_THAT(Errors(), IsEmpty());
}
