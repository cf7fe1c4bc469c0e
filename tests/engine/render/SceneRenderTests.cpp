#include <gtest/gtest.h>

#include "bake/kit/human/HumanModel.h"
#include "bake/kit/model/GlbWriter.h"
#include "engine/base/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/render/scene/SceneDrawer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(RenderComponents, TemplateCamerasStackAimFromTheBottomLeftAndNeedNoRenderer) {
    SceneRuntime runtime({.simulatedClock = true});
    RegisterRenderTypes();
    Layers::SetName(9, "Props");
    const Json rig = ParseJson(R"({"name": "rig", "children": [
        {"name": "overlay", "components": {"Camera": {"depth": 2, "clearFlags": "Depth", "cullingLayers": ["Props"]}}},
        {"name": "main", "position": [0, 1, 0], "components": {"Camera": {
            "depth": -1, "clearFlags": "SolidColor", "fieldOfView": 40, "nearClipPlane": 0.01}}},
        {"name": "mirror", "components": {"Camera": {"depth": -5}}},
        {"name": "off", "active": false, "components": {"Camera": {"depth": -9}}}
    ]})",
                               "rig");
    GameObject* placed = runtime.Instantiate(*ReadTemplate(rig, "rig"));
    auto* mirror = placed->FindChild("mirror")->GetComponent<Camera>();
    mirror->targetTexture = std::make_shared<RenderTexture>(64, 32);

    const std::vector<Camera*> cameras = Camera::AllCameras();
    ASSERT_EQ(cameras.size(), 3u);
    EXPECT_EQ(cameras[0], mirror);
    EXPECT_EQ(cameras[1]->GetName(), "main");
    EXPECT_EQ(cameras[2]->GetName(), "overlay");
    Camera* main = Camera::Main();
    ASSERT_EQ(main, cameras[1]);  // The first drawn onto the screen.
    EXPECT_EQ(main->View().clear, ClearMode::Color);
    EXPECT_EQ(cameras[2]->cullingMask, Layers::Mask(9));
    EXPECT_EQ(cameras[2]->GetCullingLayers(), std::vector<std::string>{"Props"});
    EXPECT_EQ(mirror->TargetSize(), Vec2(64, 32));

    // Screen points count from the bottom left: a point above the line of sight lands in the upper half.
    const Vec2 screen = RenderWorld::Get().ScreenSize();
    const Vec3 above = main->WorldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(above.x, screen.x / 2, 0.5f);
    EXPECT_GT(above.y, screen.y / 2);
    EXPECT_NEAR(above.z, 10, 1e-3f);
    const Ray ray = main->ScreenPointToRay(Vec2(above));
    const Vec3 back = ray.At(glm::dot(Vec3(0, 2, 10) - ray.origin, ray.direction));
    EXPECT_LT(glm::length(back - Vec3(0, 2, 10)), 1e-3f);

    // With no drawer in the frame the scene runs as ever, and disabling a camera takes it out.
    runtime.RunFrames(3);
    cameras[2]->SetEnabled(false);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
}

/// A street scene built from files as the game builds it: a baked figure from the baker's kit, materials,
/// the light, fog and sky settings, and a camera, drawn through the scene drawer.
class SceneRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        window->SetSize({640, 360});
        runtime = std::make_unique<SceneRuntime>(SceneRuntime::Options{.simulatedClock = true});
        RegisterRenderTypes();
        Resources::SetRoot(folder.Path());
        AddTemplateLoader();
        AddRenderAssetLoaders();
        ShaderLibrary::Instance().SetFolder(ShaderFolder());
        drawer = std::make_unique<SceneDrawer>(*runtime, *renderer);

        bake::SaveGlb(bake::MakeHumanModel("man").model, folder.Path() / "people/man.glb");
        Resources::Add(typeid(Mesh), "test/box", MakeBox());
        WriteFile(folder.Path() / "materials/asphalt.mat", R"({"colors": {"_Color": "#4A4D52"}})");
        WriteFile(folder.Path() / "materials/wall.mat", R"({"colors": {"_Color": "#A9A49A"}})");
        WriteFile(folder.Path() / "scenes/street.json", R"({"objects": [
            {"name": "settings", "components": {"RenderSettings": {
                "fogStart": 10, "fogEnd": 90, "fogColor": "#C9D3DC", "skyHorizon": "#C9D3DC", "cloudCount": 0}}},
            {"name": "sun", "rotation": [50, -30, 0], "components": {"Light": {"intensity": 1.1}}},
            {"name": "camera", "position": [0, 1.4, -3], "rotation": [6, 0, 0],
             "components": {"Camera": {"fieldOfView": 50, "nearClipPlane": 0.05}}},
            {"name": "street", "position": [0, -0.05, 60], "scale": [10, 0.1, 140],
             "components": {"MeshRenderer": {"mesh": "test/box", "materials": ["materials/asphalt"]}}},
            {"name": "left", "position": [-6, 5, 60], "scale": [2, 10, 140],
             "components": {"MeshRenderer": {"mesh": "test/box", "materials": ["materials/wall"]}}},
            {"name": "right", "position": [6, 5, 60], "scale": [2, 10, 140],
             "components": {"MeshRenderer": {"mesh": "test/box", "materials": ["materials/wall"]}}},
            {"name": "walker", "include": "people/man", "position": [0.4, 0, 2], "rotation": [0, 200, 0]}
        ]})");
        runtime->SetSceneSource([this](std::string_view name, Scene& scene) {
            const auto file = folder.Path() / "scenes" / (std::string(name) + ".json");
            const auto text = ReadFile(file);
            if (!text) return false;
            ReadScene(ParseJson(*text, file.string()), name, scene);
            return true;
        });
    }

    void TearDown() override {
        drawer.reset();
        runtime.reset();
    }

    Image Draw() {
        runtime->RunFrame();
        return renderer->ReadScreen();
    }

    Color32 PixelOf(const Image& image, Vec3 world) const {
        return Pixel(image, Vec2(Camera::Main()->WorldToScreenPoint(world)));
    }

    TempDir folder;
    std::unique_ptr<SceneRuntime> runtime;
    std::unique_ptr<SceneDrawer> drawer;
};

int CountDifferent(const Image& a, const Image& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) count += ColorDistance(a.At(x, y), b.At(x, y)) > 24 ? 1 : 0;
    }
    return count;
}

TEST_F(SceneRenderTest, BakedFigureWalksInALitFoggedStreet) {
    ASSERT_TRUE(runtime->LoadScene("street"));
    GameObject* walker = runtime->Find("walker");
    ASSERT_TRUE(walker);
    auto* body = walker->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    const auto model = Resources::Load<ModelAsset>("people/man");
    ASSERT_TRUE(model && !model->clips.empty());
    const ModelClip& walk = *model->clips[0];

    walk.Apply(*walker->GetTransform(), walk.length * 0.25f);
    const Image stride = Draw();
    Save(stride, "scene_street_walker");
    EXPECT_EQ(stride.width, 640);
    EXPECT_GT(renderer->LastStats().drawCalls, 4);
    walk.Apply(*walker->GetTransform(), walk.length * 0.75f);
    const Image other = Draw();
    walker->SetActive(false);
    const Image empty = Draw();
    walker->SetActive(true);

    // The figure covers a good patch of the picture, its head included, and its legs move between poses.
    Transform* headBone = nullptr;
    for (const auto& bone : body->bones) {
        if (bone && bone->GetName().ends_with("Head")) headBone = bone.TryGet();
    }
    ASSERT_TRUE(headBone);
    walk.Apply(*walker->GetTransform(), walk.length * 0.25f);
    const Vec3 head = headBone->TransformPoint({0, 0.08f, 0});
    EXPECT_TRUE(body->GetBounds().Contains(head));
    EXPECT_GT(ColorDistance(PixelOf(stride, head), PixelOf(empty, head)), 24);
    const int figure = CountDifferent(stride, empty);
    EXPECT_GT(figure, 640 * 360 / 100);
    EXPECT_LT(figure, 640 * 360 / 4);
    EXPECT_GT(CountDifferent(stride, other), figure / 20);

    // Fog: the far street fades into the fog colour; the near street keeps its own.
    const Color32 fog = ToColor32(Color::Hex(0xC9D3DC));
    const Color32 nearStreet = PixelOf(empty, {0, 0, 4});
    const Color32 farStreet = PixelOf(empty, {0, 0, 85});
    EXPECT_LT(ColorDistance(farStreet, fog), ColorDistance(nearStreet, fog) / 2);
    // The sun comes from the right, over the left wall's inner face, which faces it.
    EXPECT_GT(int(PixelOf(empty, {-5, 2, 8}).g), int(PixelOf(empty, {5, 2, 8}).g));
}

TEST_F(SceneRenderTest, CameraIntoATextureShownOnABoardAndAParticleBurst) {
    ASSERT_TRUE(runtime->LoadScene("street"));
    const Image before = Draw();

    const Color32 backdrop(32, 48, 64, 255);
    auto target = std::make_shared<RenderTexture>(128, 128);
    Ref<GameObject> back = GameObject::Create("back camera");
    back->GetTransform()->SetPositionAndRotation({0.4f, 1.2f, 6}, Euler({0, 180, 0}));
    auto* backCamera = back->AddComponent<Camera>();
    backCamera->targetTexture = target;
    backCamera->depth = -1;
    backCamera->clearFlags = ClearMode::Color;
    backCamera->backgroundColor = ToColor(backdrop);

    Ref<GameObject> board = GameObject::Create("board");
    board->GetTransform()->SetPosition({-2.4f, 1.6f, 4});
    board->GetTransform()->SetLocalScale({1.4f, 1.4f, 1});
    auto* boardRenderer = board->AddComponent<MeshRenderer>();
    boardRenderer->mesh = MakeQuad();
    auto shown = std::make_shared<Material>("Unlit");
    shown->SetTexture("_MainTex", target);
    boardRenderer->materials = {shown};

    ParticleBuffer burst;
    for (int i = 0; i < 60; ++i) {
        const float a = float(i) * 2.4f;
        burst.Emit({.position = Vec3(2, 1.2f, 5) + Vec3(std::cos(a), std::sin(a * 0.7f), std::sin(a)) * 0.4f,
                    .startSize = 0.25f,
                    .endSize = 0.1f,
                    .startColor = Color::Hex(0xFF9A2E),
                    .endColor = Color{1, 0.6f, 0.2f, 0.5f},
                    .age = 0.2f,
                    .lifetime = 2});
    }
    const auto sparks = std::make_shared<Material>("Particles");
    const int submitter = RenderWorld::Get().AddSubmitter(
        [&](RenderFrame& frame) { frame.particles.push_back({.buffer = &burst, .material = sparks.get()}); });
    const Image after = Draw();
    RenderWorld::Get().RemoveSubmitter(submitter);
    Save(after, "scene_street_board_and_burst");

    // The texture holds the back camera's view: the walker and the street's end against the backdrop.
    const Image view = target->ReadPixels();
    int backdropPixels = 0;
    for (const Color32 pixel : view.pixels) backdropPixels += pixel == backdrop ? 1 : 0;
    EXPECT_GT(backdropPixels, 128 * 128 / 50);
    EXPECT_LT(backdropPixels, 128 * 128 * 9 / 10);
    // The board shows it on the main camera's picture, and the burst shows where it was emitted.
    const Color32 boardCentre = PixelOf(after, {-2.4f, 1.6f, 4});
    EXPECT_GT(ColorDistance(boardCentre, PixelOf(before, {-2.4f, 1.6f, 4})), 24);
    const Color32 spark = PixelOf(after, {2, 1.2f, 5});
    EXPECT_GT(int(spark.r), int(spark.b) + 60);
}

}  // namespace
