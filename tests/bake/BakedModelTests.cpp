/*
 * Checks that the baked assets contain what is looked up in them by name: models, bones, animation
 * clips and attachment points. Each test gets a fresh runtime with types and loaders registered,
 * then loads real assets through Resources, so a renamed or missing item shows up here as a
 * failure that names the asset. The expected names and the count of outfit parts are written out
 * in the tests and must change together with the assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/RegisterAllTypes.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Shader.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class BakedModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is a member rather than a local because it has to live through the test body
        // that follows SetUp.
        runtime = std::make_unique<SceneRuntime>(SceneRuntime::Options{.simulatedClock = true});
        RegisterAllTypes();
        // Asset paths such as "people/man" are resolved against this root, so it has to be set
        // before a test loads anything.
        Resources::SetRoot(ASSET_DIR);
        AddTemplateLoader();
        AddRenderAssetLoaders();
        ShaderLibrary::Instance().SetFolder(std::filesystem::path(ASSET_DIR) / "shaders");
    }

    /// Every model of a folder of the assets, by its asset path.
    static std::vector<std::string> Models(const std::string& folder) {
        std::vector<std::string> paths;
        // Looks only at the folder itself, not at folders inside it. A folder that does not exist
        // makes the iterator throw, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ASSET_DIR) / folder)) {
            // The extension is dropped because models are loaded without it: "man.glb" in "people"
            // becomes "people/man".
            if (entry.path().extension() == ".glb") paths.push_back(folder + "/" + entry.path().stem().string());
        }
        // Directory order is unspecified; sorting makes failures appear in the same order on every
        // machine.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    std::unique_ptr<SceneRuntime> runtime;
};

TEST_F(BakedModelTest, EveryBakedModelLoadsAsATemplate) {
    for (const char* folder : {"Character", "people", "player", "weapon_model", "weapon", "vehicles", "props"}) {
        const std::vector<std::string> models = Models(folder);
        // Without this check an empty folder would pass, since the loop below would have nothing
        // to test.
        EXPECT_FALSE(models.empty()) << folder;
        for (const std::string& path : models) EXPECT_TRUE(Resources::Load<GameObject>(path)) << path;
    }
}

// The parts are combined on the person's own skeleton by bone name, so each must name only its bones.
TEST_F(BakedModelTest, OutfitPartsAreSkinnedToThePersonsBones) {
    const auto man = Resources::Load<GameObject>("people/man");
    ASSERT_TRUE(man);
    std::set<std::string> bones;
    // A lambda cannot name itself, so it receives itself as `self`. The explicit `void` is needed
    // because the recursive call comes before a return type could be deduced.
    const auto collect = [&](const auto& self, Transform* transform) -> void {
        bones.insert(transform->GetGameObject()->GetName());
        for (int i = 0; i < transform->ChildCount(); ++i) self(self, transform->GetChild(i));
    };
    collect(collect, man->GetTransform());
    // Spot-checks the skeleton first, so that an incomplete one is reported as such and not only
    // through the parts that fail to match it.
    for (const char* bone : {"Bip001 Head", "Bip001 Spine1", "Dummy002 R", "Bip001 L Hand"}) {
        EXPECT_TRUE(bones.contains(bone)) << bone;
    }
    int parts = 0;
    for (const std::string& path : Models("Character")) {
        const auto part = Resources::Load<GameObject>(path);
        ASSERT_TRUE(part) << path;
        for (auto* skinned : part->GetComponentsInChildren<SkinnedMeshRenderer>()) {
            // Counts skinned renderers, not files: a model with two adds two, and one with none,
            // such as a rigid prop, adds nothing.
            ++parts;
            // A renderer without bones would slip through the loop below unchecked.
            ASSERT_FALSE(skinned->bones.empty()) << path;
            for (const auto& bone : skinned->bones) {
                // Has to stop the test, because the next line dereferences the bone.
                ASSERT_TRUE(bone.TryGet()) << path;
                EXPECT_TRUE(bones.contains(bone.TryGet()->GetGameObject()->GetName())) << path;
            }
        }
    }
    // Guards against parts that silently lose their skinning, which the loop alone would not
    // notice. Adding or removing a skinned mesh in "Character" means changing this number.
    EXPECT_EQ(parts, 88);
}

TEST_F(BakedModelTest, ModelsHoldTheClipsTheGameAsksFor) {
    // Clip names are compared exactly, including case and spaces, as in "npc_M_knife kill_01", so
    // they must be spelled here as they are in the assets.
    const struct {
        const char* model;
        std::vector<std::string> clips;
    } cases[] = {
        {"people/man",
         {"npc_M_walk_01",
          "npc_M_run_01",
          "npc_M_idle_01",
          "npc_M_pose_01",
          "npc_KillerPlayer",
          "npc_M_hit_chest_back",
          "npc_M_hit_chest_front",
          "npc_M_hit_head_back",
          "npc_M_hit_head_front",
          "npc_M_hit_shoulder_left",
          "npc_M_hit_shoulder_right",
          "npc_M_dead_01",
          "npc_M_dead_back",
          "npc_M_dead_front",
          "npc_M_dead_left",
          "npc_M_dead_right",
          "npc_M_dead_kneel_01",
          "npc_M_idle_activity_01",
          "npc_M_idle_clean_01",
          "npc_M_idle_yawn_01",
          "npc_M_run_shock_01",
          "npc_M_run_shock_02",
          "npc_M_pistol_run_01",
          "npc_M_talk_01",
          "npc_M_run_easter01",
          "npc_M_idle_easter01",
          "npc_M_walk_easter_01",
          "npc_M_idle_somking_01",
          "npc_M_knife kill_01",
          "npc_M_drive straight_01",
          "npc_M_assaultshoot_stand_01",
          "npc_M_pistolshoot_crouch",
          "npc_M_RPGshoot_crouch_01"}},
        {"player/hands",
         {"handsFP01_assault01_idle", "handsFP01_assault01_aim", "handsFP01_assault01_shot",
          "handsFP01_assault01_aim_shoot", "handsFP01_assault01_reload", "handsFP01_assault01_run",
          "handsFP01_pistol01_idle", "handsFP01_pistol01_aim", "handsFP01_pistol01_shot",
          "handsFP01_pistol01_aim_shoot", "handsFP01_pistol01_reload", "handsFP01_pistol01_run",
          "handsFP01_roduza01_idle", "handsFP01_roduza01_aim", "handsFP01_roduza01_reload", "handsFP01_takephoto_01",
          "handsFP01_lookphoto_01", "handsFP01_putawayphoto_01"}},
        {"vehicles/helicopter_01", {"rotor_spin"}},
    };
    for (const auto& c : cases) {
        for (const std::string& name : c.clips) {
            // A clip is addressed as model, '#', clip name, for example
            // "people/man#npc_M_walk_01".
            const auto clip = Resources::Load<AnimationClip>(std::string(c.model) + "#" + name);
            ASSERT_TRUE(clip) << c.model << "#" << name;
            // A clip that loads but has no length would play as nothing, so presence alone is not
            // enough.
            EXPECT_GT(clip->GetLength(), 0) << name;
        }
    }
    // Rotors turn and people stand at ease as soon as they appear.
    for (const auto& [model, clip] :
         {std::pair{"vehicles/helicopter_01", "rotor_spin"}, std::pair{"people/man", "npc_M_idle_01"}}) {
        const auto placed = Resources::Load<GameObject>(model);
        ASSERT_TRUE(placed) << model;
        auto* animation = placed->GetComponent<Animation>();
        // Checks the component and its clip together, since both are dereferenced below.
        ASSERT_TRUE(animation && animation->clip) << model;
        EXPECT_EQ(animation->clip->GetName(), clip);
        EXPECT_TRUE(animation->playAutomatically);
    }
    // Deaths end on the ground and stay there; walks loop.
    EXPECT_NE(Resources::Load<AnimationClip>("people/man#npc_M_dead_back")->GetWrapMode(), WrapMode::Loop);
    EXPECT_EQ(Resources::Load<AnimationClip>("people/man#npc_M_walk_01")->GetWrapMode(), WrapMode::Loop);
}

// A gun's fire point is the first child of a prop's first child; a car's seats are where riders go.
TEST_F(BakedModelTest, PropsAndVehiclesHaveTheirNamedPoints) {
    // The list has both "rpg" and "RPG", so a model must load under either spelling.
    for (const char* gun : {"Character/clothing_assault_01", "Character/clothing_pistol_01",
                            "Character/clothing_rpg_01", "Character/clothing_RPG_01", "Character/clothing_roduza_01"}) {
        const auto prop = Resources::Load<GameObject>(gun);
        ASSERT_TRUE(prop) << gun;
        Transform* root = prop->GetTransform();
        // The child counts are asserted level by level, because the lookup of the fire point goes
        // through child 0 twice.
        ASSERT_GT(root->ChildCount(), 0) << gun;
        ASSERT_GT(root->GetChild(0)->ChildCount(), 0) << gun;
        EXPECT_EQ(root->GetChild(0)->GetChild(0)->GetGameObject()->GetName(), "fire") << gun;
    }
    for (const char* car :
         {"vehicles/Vehicles_police_B1", "vehicles/Vehicles_01Player", "vehicles/Vehicles_Low01_gold 1"}) {
        const auto model = Resources::Load<GameObject>(car);
        ASSERT_TRUE(model) << car;
        // The path is followed from the model's root, so the seat must be a direct child of
        // "V02:Body"; a seat of the right name elsewhere does not count.
        EXPECT_TRUE(model->GetTransform()->Find("V02:Body/Dummy_v02_1")) << car;
        EXPECT_TRUE(model->GetTransform()->Find("V02:Body/Dummy_v02_3")) << car;
    }
    const auto helicopter = Resources::Load<GameObject>("vehicles/helicopter_self");
    ASSERT_TRUE(helicopter);
    EXPECT_TRUE(helicopter->GetTransform()->Find("body/Dummy_helicopter_driveA"));
    for (const char* mount : {"muzzle", "body", "scope", "magazine"}) {
        EXPECT_TRUE(Resources::Load<GameObject>("weapon_model/roduza_rifle_01_all")->GetTransform()->Find(mount))
            << mount;
    }
}

}  // namespace
