#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bake/kit/model/GlbWriter.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_LT(glm::length(a - b), 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

/// A lamp post with a tilted arm, a two-bone leg and a swing, written as the baker writes models.
bake::Model MakeProp() {
    bake::Model model;
    const int root = model.AddNode("prop");
    const int arm = model.AddNode("arm", root, {2, 1, 3}, Euler({0, 30, 0}));
    const int hip = model.AddNode("hip", root, {0, 1, 0});
    const int knee = model.AddNode("knee", hip, {0, -0.5f, 0});
    const int legs = model.AddNode("legs", root);
    const int marker = model.AddNode("marker", root, {0, 3, 0});
    const int lamp = model.AddNode("lamp", root, {0, 4, 0});

    model.AddMaterial({.name = "paint", .baseColor = Color{0.2f, 0.4f, 0.6f, 1}, .extras = {{"shader", "Unlit"}}});
    model.AddMaterial({.name = "city", .extras = {{"use", "materials/shared"}}});

    // One triangle, clockwise from the front (-z), whose second corner is the picture's top left.
    bake::Mesh triangle{.name = "tri"};
    for (const Vec3 p : {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0)}) {
        triangle.vertices.push_back({.position = p, .normal = {0, 0, -1}, .uv0 = {p.x, 1 - p.y}});
    }
    triangle.primitives.push_back({.material = 0, .indices = {0, 1, 2}});
    triangle.primitives.push_back({.material = 1, .indices = {0, 1, 2}});
    model.AddMesh(triangle, arm);

    // A quad hanging from the hip to the foot: its lower corners follow the knee alone.
    bake::Mesh leg{.name = "leg", .skinned = true};
    for (const Vec3 p : {Vec3(0, 1, 0), Vec3(0, 0, 0), Vec3(0.2f, 0, 0), Vec3(0.2f, 1, 0)}) {
        bake::Vertex vertex{.position = p, .normal = {0, 0, -1}};
        vertex.joints = {std::uint16_t(p.y > 0.5f ? 0 : 1), 0, 0, 0};
        leg.vertices.push_back(vertex);
    }
    leg.primitives.push_back({.material = 0, .indices = {0, 3, 2, 0, 2, 1}});
    model.AddMesh(leg, legs);
    model.skins.push_back({.name = "legSkin", .joints = {hip, knee}, .skeleton = hip});
    model.nodes[size_t(legs)].skin = 0;

    model.nodes[size_t(marker)].extras = {
        {"layer", "Props"},
        {"components",
         {{"MeshRenderer", {{"mesh", "#tri"}, {"materials", {"#paint"}}}}, {"Light", {{"intensity", 0.5}}}}}};
    // A component with no fields to set is written as an empty object, and must still be made.
    model.nodes[size_t(lamp)].extras = {{"components", {{"Light", nlohmann::json::object()}}}};

    bake::Clip swing{.name = "swing", .loop = true};
    const Quat bent = Euler({40, 0, 0});
    swing.tracks.push_back({.node = knee,
                            .channel = bake::Channel::Rotation,
                            .times = {0, 2},
                            .values = {Vec4(0, 0, 0, 1), Vec4(bent.x, bent.y, bent.z, bent.w)}});
    swing.tracks.push_back({.node = hip,
                            .channel = bake::Channel::Translation,
                            .times = {0, 2},
                            .values = {Vec4(0, 1, 0, 0), Vec4(1, 1, 0, 0)}});
    model.clips.push_back(swing);
    return model;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<SceneRuntime>(SceneRuntime::Options{.simulatedClock = true});
        RegisterRenderTypes();
        RegisterAnimationTypes();
        Layers::SetName(9, "Props");
        Resources::SetRoot(folder.Path());
        AddTemplateLoader();
        AddRenderAssetLoaders();
        ShaderLibrary::Instance().SetFolder(ShaderFolder());

        Image checker(2, 2, Color32(255, 255, 255, 255));
        checker.At(0, 0) = Color32(255, 0, 0, 255);
        checker.SavePng(folder.Path() / "tex/checker.png");
        WriteFile(folder.Path() / "materials/shared.mat",
                  R"({"shader": "Diffuse", "colors": {"_Color": "#FF8000"}, "textures": {"_MainTex": "tex/checker"}})");
        bake::SaveGlb(MakeProp(), folder.Path() / "props/prop.glb");
    }

    TempDir folder;
    std::unique_ptr<SceneRuntime> runtime;
};

TEST_F(ModelTest, ModelLoadsAsATemplateInGameSpace) {
    const auto prop = Resources::Load<GameObject>("props/prop");
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->GetName(), "prop");
    Transform* arm = prop->GetTransform()->Find("arm");
    ASSERT_TRUE(arm);
    ExpectNear(arm->GetLocalPosition(), {2, 1, 3}, "arm position");
    ExpectNear(arm->Forward(), Euler({0, 30, 0}) * kForward, "arm forward");

    // The mesh comes back as built: same corners, same clockwise order, normals to the front, and the
    // picture's top left at texture coordinate (0, 1).
    auto* renderer = arm->GetGameObject()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    const auto mesh = Resources::Load<Mesh>("props/prop#tri");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(renderer->mesh, mesh);
    ASSERT_EQ(mesh->VertexCount(), 3);
    ASSERT_EQ(mesh->SubmeshCount(), 2);
    const std::vector<uint32_t>& indices = mesh->Indices(0);
    const Vec3 corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    for (int i = 0; i < 3; ++i) ExpectNear(mesh->Positions()[indices[size_t(i)]], corners[i], "corner");
    ExpectNear(mesh->Normals()[0], {0, 0, -1}, "normal");
    EXPECT_EQ(mesh->Uv0()[indices[1]], Vec2(0, 1));

    // One material a primitive: the model's own, and one that stands for a shared material.
    ASSERT_EQ(renderer->materials.size(), 2u);
    EXPECT_EQ(renderer->materials[0], Resources::Load<Material>("props/prop#paint"));
    EXPECT_EQ(renderer->materials[0]->GetShader()->Name(), "Unlit");
    EXPECT_EQ(renderer->materials[0]->GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 1}));
    const auto shared = Resources::Load<Material>("materials/shared");
    ASSERT_TRUE(shared);
    EXPECT_EQ(renderer->materials[1], shared);
    EXPECT_EQ(shared->GetColor("_Color"), Color::Hex(0xFF8000));
    const auto texture = std::dynamic_pointer_cast<Texture>(shared->GetTexture("_MainTex"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(255, 0, 0, 255));

    // Node extras are template keys, and "#" names the model's own assets.
    GameObject* marker = prop->FindChild("marker");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->GetLayer(), 9);
    ASSERT_TRUE(marker->GetComponent<Light>());
    EXPECT_EQ(marker->GetComponent<Light>()->intensity, 0.5f);
    ASSERT_TRUE(marker->GetComponent<MeshRenderer>());
    EXPECT_EQ(marker->GetComponent<MeshRenderer>()->mesh, mesh);
    GameObject* lamp = prop->FindChild("lamp");
    ASSERT_TRUE(lamp);
    EXPECT_TRUE(lamp->GetComponent<Light>()) << "a component written as {}";
}

TEST_F(ModelTest, CopiesShareMaterialsUntilOneAsksForItsOwn) {
    const auto prop = Resources::Load<GameObject>("props/prop");
    ASSERT_TRUE(prop);
    auto* first = runtime->Instantiate(*prop)->FindChild("arm")->GetComponent<MeshRenderer>();
    auto* second = runtime->Instantiate(*prop)->FindChild("arm")->GetComponent<MeshRenderer>();
    const auto shared = first->GetSharedMaterial();
    EXPECT_EQ(second->GetSharedMaterial(), shared);

    const auto own = first->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(first->GetMaterial(), own);  // Made once.
    own->SetColor("_Color", Color{1, 0, 0, 1});
    EXPECT_EQ(second->GetSharedMaterial(), shared);
    EXPECT_EQ(shared->GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(first->materials[1], second->materials[1]);  // The other submesh keeps sharing.
}

TEST_F(ModelTest, SkinFollowsItsBonesAndClipsPoseThem) {
    const auto prop = Resources::Load<GameObject>("props/prop");
    ASSERT_TRUE(prop);
    GameObject* placed = runtime->Instantiate(*prop, Vec3(5, 0, 0), Euler({0, 90, 0}));
    auto* skinned = placed->FindChild("legs")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skinned);
    Transform* hip = placed->GetTransform()->Find("hip");
    Transform* knee = placed->GetTransform()->Find("hip/knee");
    ASSERT_EQ(skinned->bones.size(), 2u);
    EXPECT_EQ(skinned->bones[0].TryGet(), hip);
    EXPECT_EQ(skinned->bones[1].TryGet(), knee);

    // At rest the skin is where it was built.
    for (const Mat4& matrix : skinned->SkinningMatrices()) {
        for (int c = 0; c < 4; ++c) ExpectNear(Vec3(matrix[c]), Vec3(Mat4(1)[c]), "rest skinning");
    }

    // The root holds the model's clips in an Animation.
    const auto clip = Resources::Load<AnimationClip>("props/prop#swing");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetWrapMode(), WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->GetLength(), 2);
    auto* animation = placed->GetComponent<Animation>();
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->clips.size(), 1u);
    EXPECT_EQ(animation->clips[0], clip);
    PoseAt(*placed, "swing", 1);  // Halfway.
    ExpectNear(hip->GetLocalPosition(), {0.5f, 1, 0}, "hip halfway");
    ExpectNear(knee->GetLocalRotation() * kUp, Euler({20, 0, 0}) * kUp, "knee halfway");

    // The foot corner (0, 0, 0) hangs 0.5 m below the knee; it must go where the knee takes it.
    const Vec3 foot = Vec3(skinned->SkinningMatrices()[1] * Vec4(0, 0, 0, 1));
    ExpectNear(skinned->GetTransform()->TransformPoint(foot), knee->TransformPoint({0, -0.5f, 0}), "foot");
    const Bounds bounds = skinned->GetBounds();
    const Vec3 footWorld = knee->TransformPoint({0, -0.5f, 0});
    EXPECT_TRUE(glm::all(glm::greaterThan(footWorld, bounds.min - 1e-4f)) &&
                glm::all(glm::lessThan(footWorld, bounds.max + 1e-4f)));
}

TEST_F(ModelTest, AFrameHoldsWhatIsActiveWithItsLightmapsLightAndFog) {
    const Json scene = ParseJson(R"({"name": "block", "children": [
        {"name": "settings", "components": {"RenderSettings": {"fogStart": 5, "fogEnd": 50, "lightmaps": ["tex/checker"]}}},
        {"name": "sun", "rotation": [90, 0, 0], "components": {"Light": {"intensity": 0.8}}},
        {"name": "eye", "components": {"Camera": {}}},
        {"name": "baked", "include": "props/prop", "layer": "Props", "overrides": {"arm": {"components": {
            "MeshRenderer": {"lightmapIndex": 0, "lightmapScaleOffset": [0.5, 0.5, 0, 0.5]}}}}},
        {"name": "hidden", "active": false, "components": {"MeshRenderer": {"mesh": "props/prop#tri", "materials": ["props/prop#paint"]}}}
    ]})",
                                 "block");
    GameObject* block = runtime->Instantiate(*ReadTemplate(scene, "block"));
    RenderFrame frame;
    RenderWorld::Get().Fill(frame, 1.5f);

    EXPECT_EQ(frame.time, 1.5f);
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_EQ(frame.environment.fog.start, 5);
    ASSERT_EQ(frame.environment.lightmaps.size(), 1u);
    EXPECT_EQ(frame.environment.lightmaps[0].color, Resources::Load<Texture>("tex/checker"));
    ExpectNear(frame.environment.light.direction, {0, -1, 0}, "sun");
    EXPECT_EQ(frame.environment.light.intensity, 0.8f);

    // The arm's two submeshes, the marker's two (its one material serves both) and the skinned legs;
    // nothing of the inactive object.
    ASSERT_EQ(frame.items.size(), 5u);
    const DrawItem& arm = frame.items[0];
    EXPECT_EQ(arm.lightmapIndex, 0);
    EXPECT_EQ(arm.lightmapScaleOffset, Vec4(0.5f, 0.5f, 0, 0.5f));
    EXPECT_EQ(arm.layer, 9);
    EXPECT_EQ(frame.items[1].submesh, 1);
    const auto skinned =
        std::find_if(frame.items.begin(), frame.items.end(), [](const DrawItem& item) { return !item.bones.empty(); });
    ASSERT_NE(skinned, frame.items.end());
    EXPECT_EQ(skinned->bones.size(), 2u);
    EXPECT_TRUE(skinned->bounds.has_value());

    // Code that puts blocks together installs a table of its own.
    const auto baked = std::make_shared<Texture>(4, 4);
    RenderWorld::Get().SetLightmaps({{}, {}, {.color = baked}});
    RenderWorld::Get().Fill(frame, 2);
    ASSERT_EQ(frame.environment.lightmaps.size(), 3u);
    EXPECT_EQ(frame.environment.lightmaps[2].color, baked);

    block->SetActive(false);
    RenderWorld::Get().Fill(frame, 2);
    EXPECT_TRUE(frame.items.empty());
    EXPECT_TRUE(frame.cameras.empty());
}

TEST_F(ModelTest, StaticBatchingDrawsADistrictInAFewDrawsUntilAPartIsSwitchedOff) {
    Json district = ParseJson(R"({"name": "district", "children": []})", "district");
    for (int i = 0; i < 40; ++i) {
        district["children"].push_back({{"name", fmt::format("house{}", i)},
                                        {"include", "props/prop"},
                                        {"position", {float(i % 8) * 6, 0, float(i / 8) * 6}}});
    }
    GameObject* placed = runtime->Instantiate(*ReadTemplate(district, "district"));
    RenderFrame frame;
    RenderWorld::Get().Fill(frame, 0);
    const size_t unbatched = frame.items.size();
    ASSERT_EQ(unbatched, 40u * 5);

    RenderWorld::Get().CombineStatic(*placed);
    RenderWorld::Get().Fill(frame, 0);
    // Per material: the paint and the shared material; the skinned legs stay as they were.
    const auto skinned =
        std::count_if(frame.items.begin(), frame.items.end(), [](const DrawItem& item) { return !item.bones.empty(); });
    EXPECT_EQ(skinned, 40);
    EXPECT_EQ(frame.items.size() - size_t(skinned), 2u);
    int triangles = 0;
    for (const DrawItem& item : frame.items) triangles += item.bones.empty() ? item.mesh->TriangleCount() : 0;
    EXPECT_EQ(triangles, 40 * 4);

    // Hidden with its root it draws nothing, and comes back whole.
    placed->SetActive(false);
    RenderWorld::Get().Fill(frame, 0);
    EXPECT_TRUE(frame.items.empty());
    placed->SetActive(true);
    RenderWorld::Get().Fill(frame, 0);
    EXPECT_EQ(frame.items.size(), 42u);

    // One part switched off: the rest draw on their own.
    placed->FindChild("house3/arm")->GetComponent<MeshRenderer>()->SetEnabled(false);
    RenderWorld::Get().Fill(frame, 0);
    EXPECT_EQ(frame.items.size(), unbatched - 2);
    RenderWorld::Get().Fill(frame, 0);
    EXPECT_EQ(frame.items.size(), unbatched - 2);
}

TEST_F(ModelTest, PicturesAScenesLoadingReadAheadButNothingDrewLetGoAtTheNextSceneLoadAndReadTheirFilesAgain) {
    // Three large pictures fill what loading reads ahead at once; one of them is then painted in code.
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < 4; ++i) {
        Image(2048, 2048, Color32(uint8_t(60 * i), 200, 0, 255))
            .SavePng(folder.Path() / fmt::format("tex/big{}.png", i));
    }
    for (int i = 0; i < 3; ++i) pictures.push_back(Resources::Load<Texture>(fmt::format("tex/big{}", i)));
    for (const auto& picture : pictures) EXPECT_TRUE(picture->HoldsPixels());
    pictures[2]->SetPixel(0, 0, Color32(1, 2, 3, 255));

    // A scene load: what nothing drew lets go, and what was painted keeps its pixels.
    Resources::NewRound();
    EXPECT_FALSE(pictures[0]->HoldsPixels());
    EXPECT_FALSE(pictures[1]->HoldsPixels());
    EXPECT_TRUE(pictures[2]->HoldsPixels());
    EXPECT_EQ(pictures[2]->GetPixel(0, 0), Color32(1, 2, 3, 255));
    // The next scene's pictures are read ahead again, and those let go come back from their files when asked.
    const auto next = Resources::Load<Texture>("tex/big3");
    EXPECT_TRUE(next->HoldsPixels());
    EXPECT_EQ(pictures[1]->GetPixel(5, 5), Color32(60, 200, 0, 255));
    // One that another has taken the place of (the day's picture of a city shown at dusk) lets go on its own.
    next->StopReadingAhead();
    EXPECT_FALSE(next->HoldsPixels());
    EXPECT_EQ(next->GetPixel(5, 5), Color32(180, 200, 0, 255));
}

TEST_F(ModelTest, AMissionsModelsAndPicturesGoOnceLaterMissionsNeitherHoldNorAskForThemAndSharedOnesStay) {
    // Pictures a material samples load as textures of either kind, as the blocks' lightmaps do: two entries
    // of one asset.
    static const bool asBase = [] {
        Resources::AddLoader<TextureBase>({".png"}, [](const std::filesystem::path&, const std::string& path) {
            return std::static_pointer_cast<TextureBase>(
                std::static_pointer_cast<Texture>(Resources::LoadOrThrow(typeid(Texture), path)));
        });
        return true;
    }();
    (void)asBase;
    Image(4, 4, Color32(10, 20, 30, 255)).SavePng(folder.Path() / "tex/lightmap_a.png");
    bake::SaveGlb(MakeProp(), folder.Path() / "props/other.glb");
    // A mission's district loads its model and lightmap, then lets go of what earlier missions left.
    const auto play = [&](const std::string& model, const std::string& lightmap) {
        GameObject* placed = runtime->Instantiate(*Resources::Load<GameObject>(model));
        std::shared_ptr<TextureBase> light = lightmap.empty() ? nullptr : Resources::Load<TextureBase>(lightmap);
        Resources::ReleaseUnused("");
        return std::pair(placed, light);
    };

    auto [first, light] = play("props/prop", "tex/lightmap_a");
    // Copies hold the meshes and materials, not the model; the lightmap is held by the mission.
    const auto* renderer = first->FindChild("arm")->GetComponent<MeshRenderer>();
    const std::weak_ptr<Mesh> firstMesh = renderer->mesh;
    const std::weak_ptr<Material> firstPaint = renderer->materials[0];
    const std::weak_ptr<Material> shared = renderer->materials[1];
    const std::weak_ptr<TextureBase> firstLight = light;
    light.reset();
    runtime->Destroy(first);
    runtime->RunFrame();

    // The next mission uses the other model: the first one's own assets go, the picture held twice too.
    auto [second, none] = play("props/other", "");
    EXPECT_TRUE(firstMesh.expired());
    EXPECT_TRUE(firstPaint.expired());
    EXPECT_TRUE(firstLight.expired()) << "a picture held by two entries of the cache";
    // The shared material and its picture are the other model's too; it still draws with all it had.
    EXPECT_FALSE(shared.expired());
    RenderFrame frame;
    RenderWorld::Get().Fill(frame, 0);
    ASSERT_EQ(frame.items.size(), 5u);
    for (const DrawItem& item : frame.items) {
        EXPECT_GT(item.mesh->TriangleCount(), 0);
        ASSERT_TRUE(item.material->GetShader());
    }
    const auto texture = std::dynamic_pointer_cast<Texture>(shared.lock()->GetTexture("_MainTex"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(255, 0, 0, 255));
    // What went loads again from its file when a later mission asks for it.
    const auto again = Resources::Load<Mesh>("props/prop#tri");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->VertexCount(), 3);
}

TEST_F(ModelTest, ParticleSystemsEmitInBurstsAndAtARateWithinTheirConeAndCanBeStepped) {
    WriteFile(folder.Path() / "materials/spark.mat", R"({"shader": "Particles"})");
    const Json effect = ParseJson(R"({"name": "sparks", "position": [1, 2, 3], "rotation": [-90, 0, 0],
        "components": {"ParticleSystem": {"playOnAwake": false, "looping": false, "duration": 1, "burst": 5,
            "rateOverTime": 20, "startLifetime": 0.5, "coneAngle": 30, "material": "materials/spark"}}})",
                                  "sparks");
    GameObject* placed = runtime->Instantiate(*ReadTemplate(effect, "sparks"));
    auto* system = placed->GetComponent<ParticleSystem>();
    ASSERT_TRUE(system && system->material);
    runtime->RunFrames(3);
    EXPECT_EQ(system->ParticleCount(), 0);

    system->Play();
    system->Simulate(0.1f);
    EXPECT_EQ(system->ParticleCount(), 5 + 2);
    for (const Particle& particle : system->Buffer().Alive()) {
        // Pointing the object up sends them up, within the cone, from where the object stands.
        const Vec3 direction = glm::normalize(particle.velocity);
        EXPECT_GE(direction.y, std::cos(glm::radians(30.0f)) - 1e-4f);
        EXPECT_LT(glm::length(particle.position - Vec3(1, 2, 3)), 0.5f);
    }
    RenderFrame frame;
    RenderWorld::Get().Fill(frame, 0);
    ASSERT_EQ(frame.particles.size(), 1u);
    EXPECT_EQ(frame.particles[0].material, system->material.get());

    system->Simulate(0.9f);  // The cycle ends: the last half second's particles are alive.
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_NEAR(system->ParticleCount(), 10, 1);
    system->Simulate(0.6f);
    EXPECT_FALSE(system->IsAlive());

    // Frames step it with game time: not at all at time scale 0, where only a hand-made step moves it.
    system->startDelay = 0.2f;
    system->Play();
    Time::SetTimeScale(0);
    runtime->RunFrames(30);
    EXPECT_EQ(system->ParticleCount(), 0);
    system->Simulate(0.25f);
    EXPECT_EQ(system->ParticleCount(), 5 + 1);
    Time::SetTimeScale(1);
    runtime->RunFrames(3);
    EXPECT_GT(system->ParticleCount(), 6);
    system->Stop(true);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ModelTest, CutOrDamagedModelFilesFailWithAReason) {
    const std::string whole = bake::WriteGlb(MakeProp());
    std::vector<std::string> damaged;
    for (size_t cut = 0; cut < whole.size(); cut += 37) damaged.push_back(whole.substr(0, cut));
    for (size_t at = 12; at < whole.size(); at += 29) {
        std::string flipped = whole;
        flipped[at] = char(flipped[at] ^ 0x5A);
        damaged.push_back(std::move(flipped));
    }
    int refused = 0;
    for (const std::string& bytes : damaged) {
        try {
            ImportModel(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "props/damaged");
        } catch (const std::runtime_error& error) {
            EXPECT_GT(std::string(error.what()).size(), 8u);
            ++refused;
        }
    }
    // Every cut file is refused; a flipped byte may land where it changes only a number.
    EXPECT_GT(refused, int(whole.size() / 37));
}

TEST_F(ModelTest, AModelReadAheadIsTakenOnceByItsLoadAndABrokenOneStillSaysWhy) {
    Resources::ReadAhead(typeid(GameObject), "props/prop");
    const auto prop = Resources::Load<GameObject>("props/prop");
    ASSERT_TRUE(prop);
    ASSERT_TRUE(prop->FindChild("arm"));
    EXPECT_EQ(Resources::Load<Mesh>("props/prop#tri")->VertexCount(), 3);
    // The load took what was read; what is loaded already, or missing, is not read again.
    Resources::ReadAhead(typeid(GameObject), "props/prop");
    Resources::ReadAhead(typeid(GameObject), "props/missing");
    EXPECT_FALSE(Resources::TakeReadAhead(folder.Path() / "props/prop.glb"));
    // One not loaded yet is read, and handed over once.
    bake::SaveGlb(MakeProp(), folder.Path() / "props/other.glb");
    Resources::ReadAhead(typeid(GameObject), "props/other");
    EXPECT_TRUE(Resources::TakeReadAhead(folder.Path() / "props/other.glb"));
    EXPECT_FALSE(Resources::TakeReadAhead(folder.Path() / "props/other.glb"));

    // A file that cannot be parsed is refused by its load as it would be without reading ahead, reason and all.
    WriteFile(folder.Path() / "props/garbage.glb", "not a model at all");
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Resources::ReadAhead(typeid(GameObject), "props/garbage");
    EXPECT_FALSE(Resources::Load<GameObject>("props/garbage"));
    SetLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("props/garbage"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("not a readable binary glTF file"), std::string::npos) << lines[0];
}

TEST_F(ModelTest, BrokenAssetsAreLoggedWithPathAndReasonAndGiveNone) {
    WriteFile(folder.Path() / "props/garbage.glb", "not a model at all");
    bake::Model stray = MakeProp();
    stray.nodes[1].extras = {{"position", {1, 2, 3}}};
    bake::SaveGlb(stray, folder.Path() / "props/stray.glb");
    WriteFile(folder.Path() / "materials/typo.mat", R"({"shader": "Diffuse", "colours": {}})");
    WriteFile(folder.Path() / "materials/noshader.mat", R"({"shader": "No/Such"})");

    struct Case {
        std::type_index type;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {typeid(GameObject), "props/garbage", "glTF"},
        {typeid(GameObject), "props/stray", "\"position\""},
        {typeid(GameObject), "props/missing", "no such file"},
        {typeid(Mesh), "props/prop#nothing", "no mesh"},
        {typeid(Mesh), "props/prop", "model#part"},
        {typeid(Material), "materials/typo", "\"colours\""},
        {typeid(Material), "materials/noshader", "No/Such"},
        {typeid(Texture), "materials/typo", "no such file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        EXPECT_FALSE(Resources::Load(c.type, c.path)) << c.path;
        SetLogSink({});
        ASSERT_FALSE(lines.empty()) << c.path;
        EXPECT_NE(lines.back().find(c.path), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find(c.reason), std::string::npos) << lines.back();
    }
}

}  // namespace
