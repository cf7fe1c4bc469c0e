/*
 * Tests cameras, rendering and a small running scene by building worlds from JSON and checking the
 * results by numbers and by pixels. The fixture writes models, materials and a street scene into a
 * temporary folder, and the scene source reads them back by name. A test sets poses or adds
 * objects, calls Draw to run one frame and read the screen, then projects world points through the
 * main camera to find the pixels to compare. Pictures taken with and without an object show
 * whether it was drawn. The last test also steps navigation, physics and particles by hand between
 * pictures.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bake/kit/human/HumanModel.h"
#include "bake/kit/model/GlbWriter.h"
#include "bake/kit/model/MeshBuilder.h"
#include "bake/kit/model/Shapes.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/base/Files.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/render/scene/ParticleSystem.h"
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

// Builds a rig of four cameras from a template and checks their order, which one is the main
// camera, and the mapping between world and screen, with no drawer created.
TEST(RenderComponents, TemplateCamerasStackAimFromTheBottomLeftAndNeedNoRenderer) {
    SceneRuntime runtime({.simulatedClock = true});
    RegisterRenderTypes();
    // Layer 9 gets its name before the rig is instantiated, so that "Props" in cullingLayers can
    // resolve to Mask(9).
    Layers::SetName(9, "Props");
    // The inactive camera has the lowest depth, -9, so it would head the list if inactive objects
    // counted. The other three come out by rising depth: mirror -5, main -1, overlay 2.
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
    // Drawing into a texture takes the mirror out of the choice of main camera even though it
    // sorts first. The texture's size also stands in for the screen's in TargetSize.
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
    // The main camera stands at (0, 1, 0) without rotation and looks along +z, so this point is 10
    // ahead and 1 above the line of sight. It must land in the middle across, above the middle in
    // height, with its distance ahead in z.
    const Vec3 above = main->WorldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(above.x, screen.x / 2, 0.5f);
    EXPECT_GT(above.y, screen.y / 2);
    EXPECT_NEAR(above.z, 10, 1e-3f);
    const Ray ray = main->ScreenPointToRay(Vec2(above));
    // The way back: the dot product gives how far along the ray the point lies, which holds only
    // for a direction of unit length. The ray's point at that distance must be the one projected
    // above, to within a thousandth.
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
    // The order matters: the base fixture goes first because the window and renderer used below
    // are inherited, and the drawer comes after the runtime it is built on. The root folder and
    // loaders are in place before a test loads a scene.
    void SetUp() override {
        RenderTest::SetUp();
        window->SetSize({640, 360});
        runtime = std::make_unique<SceneRuntime>(SceneRuntime::Options{.simulatedClock = true});
        RegisterRenderTypes();
        RegisterAnimationTypes();
        // Names such as "people/man" and "materials/wall" in the scenes are resolved under this
        // folder, without their file extensions.
        Resources::SetRoot(folder.Path());
        AddTemplateLoader();
        AddRenderAssetLoaders();
        ShaderLibrary::Instance().SetFolder(ShaderFolder());
        drawer = std::make_unique<SceneDrawer>(*runtime, *renderer);

        bake::SaveGlb(bake::MakeHumanModel("man").model, folder.Path() / "people/man.glb");
        // The box is registered in memory under its type and name, so scenes can refer to
        // "test/box" though no such file is written.
        Resources::Add(typeid(Mesh), "test/box", MakeBox());
        WriteFile(folder.Path() / "materials/asphalt.mat", R"({"colors": {"_Color": "#4A4D52"}})");
        WriteFile(folder.Path() / "materials/wall.mat", R"({"colors": {"_Color": "#A9A49A"}})");
        WriteFile(folder.Path() / "materials/kerb.mat", R"({"colors": {"_Color": "#8F8B84"}})");
        WriteFile(folder.Path() / "materials/paint.mat", R"({"colors": {"_Color": "#E6E1D3"}})");
        WriteFile(folder.Path() / "materials/window.mat", R"({"colors": {"_Color": "#2C3A48"}})");
        // Pavements, lane marks and two floors of windows, so that the street reads as one.
        std::string dressing;
        // Appends one box object as JSON text. Each piece starts with a comma because the text is
        // joined on behind the walker, the last fixed entry of the objects array. Doubled braces
        // are how fmt writes a single one.
        const auto box = [&](Vec3 at, Vec3 size, const char* material) {
            dressing += fmt::format(
                R"(,{{"name": "dressing", "position": [{}, {}, {}], "scale": [{}, {}, {}], "components": {{"MeshRenderer":
                {{"mesh": "test/box", "materials": ["materials/{}"]}}}}}})",
                at.x, at.y, at.z, size.x, size.y, size.z, material);
        };
        // The walls' inner faces are at x = ±5. A kerb centred at 4.2 and 1.6 wide reaches from
        // 3.4 to that face, and a window centred at 4.97 and 0.08 deep stands out 0.07 from it, so
        // it is not hidden in the wall.
        for (const float side : {-1.0f, 1.0f}) {
            box({side * 4.2f, 0.08f, 60}, {1.6f, 0.16f, 140}, "kerb");
            for (float z = 6; z < 72; z += 4) {
                for (const float y : {3.2f, 6.2f}) box({side * 4.97f, y, z}, {0.08f, 1.4f, 1.0f}, "window");
            }
        }
        // Marks 0.03 high centred at 0.015 rest on the street's top at y = 0 instead of sharing
        // its plane.
        for (float z = 12; z < 80; z += 6) box({0, 0.015f, z}, {0.16f, 0.03f, 2}, "paint");
        // The street box is 0.1 thick and centred at -0.05, which puts the walking surface at y =
        // 0. Its length of 140 about z = 60 runs from -10 to 130, past the fog's end as seen from
        // the camera at z = -3.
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
            {"name": "walker", "include": "people/man", "position": [0.4, 0, 2], "rotation": [0, 200, 0]})" +
                                                            dressing + "]}");
        // Maps a scene name to scenes/<name>.json in the folder, so a test can add a scene by
        // writing a file before it calls LoadScene. A name without a file gives false. The lambda
        // holds this fixture, whose folder outlives the runtime.
        runtime->SetSceneSource([this](std::string_view name, Scene& scene) {
            const auto file = folder.Path() / "scenes" / (std::string(name) + ".json");
            const auto text = ReadFile(file);
            if (!text) return false;
            ReadScene(ParseJson(*text, file.string()), name, scene);
            return true;
        });
    }

    // The drawer goes first, as it was built on a reference to the runtime.
    void TearDown() override {
        drawer.reset();
        runtime.reset();
    }

    // Runs one whole frame before reading the screen, so a change to the scene shows up in the
    // next picture, and each call also moves the runtime on by a frame.
    Image Draw() {
        runtime->RunFrame();
        return renderer->ReadScreen();
    }

    // Projects through the main camera as it stands now, so the image must have been drawn from
    // that same view. The picture itself does not remember its camera.
    Color32 PixelOf(const Image& image, Vec3 world) const {
        return Pixel(image, Vec2(Camera::Main()->WorldToScreenPoint(world)));
    }

    // Declared first and so destroyed last: the runtime's scene source reads from this folder.
    TempDir folder;
    std::unique_ptr<SceneRuntime> runtime;
    std::unique_ptr<SceneDrawer> drawer;
};

// Counts pixels that differ by more than 24, the same threshold the single-pixel checks use, so
// slight differences in shade do not count. The loops follow the first image's size, so the second
// must be at least as large.
int CountDifferent(const Image& a, const Image& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) count += ColorDistance(a.At(x, y), b.At(x, y)) > 24 ? 1 : 0;
    }
    return count;
}

// Compares three pictures of the same street, two with the figure in different poses and one
// without it, then checks the figure's bounds, the fog and the sunlight.
TEST_F(SceneRenderTest, BakedFigureWalksInALitFoggedStreet) {
    ASSERT_TRUE(runtime->LoadScene("street"));
    GameObject* walker = runtime->Find("walker");
    ASSERT_TRUE(walker);
    auto* body = walker->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    const auto model = Resources::Load<ModelAsset>("people/man");
    ASSERT_TRUE(model && !model->clips.empty());
    const std::string walk = model->clips[0]->GetName();
    const float length = model->clips[0]->GetLength();

    // The two poses are taken at a quarter and three quarters of the clip, half a clip apart, so
    // that the limbs differ clearly between the pictures.
    PoseAt(*walker, walk, length * 0.25f);
    const Image stride = Draw();
    Save(stride, "scene_street_walker");
    EXPECT_EQ(stride.width, 640);
    EXPECT_GT(renderer->LastStats().drawCalls, 4);
    PoseAt(*walker, walk, length * 0.75f);
    const Image other = Draw();
    // With the figure switched off the picture is the bare street, the baseline for the checks
    // below. It is switched on again because its bones and its draw item are still needed.
    walker->SetActive(false);
    const Image empty = Draw();
    walker->SetActive(true);

    // The figure covers a good patch of the picture, its head included, and its legs move between poses.
    Transform* headBone = nullptr;
    // The bone is found by the end of its name, so a prefix does not matter. Empty references are
    // skipped, and if several names match, the last one is kept.
    for (const auto& bone : body->bones) {
        if (bone && bone->GetName().ends_with("Head")) headBone = bone.TryGet();
    }
    ASSERT_TRUE(headBone);
    // The figure was last left at three quarters of the clip. It goes back to the pose of the
    // first picture, since the head position read below is looked up in that picture.
    PoseAt(*walker, walk, length * 0.25f);
    // Its detail goes by the box round its joints, a person's size, where its culling box holds every bone's sweep.
    RenderFrame submitted;
    // Gathers what would be drawn without drawing it, so the figure's item can be examined. It is
    // recognised by having bones.
    RenderWorld::Get().Fill(submitted, 0);
    const auto posed = std::find_if(submitted.items.begin(), submitted.items.end(),
                                    [](const DrawItem& item) { return !item.bones.empty(); });
    ASSERT_NE(posed, submitted.items.end());
    ASSERT_TRUE(posed->sizeBounds && posed->bounds);
    EXPECT_TRUE(posed->sizeBounds->Contains(headBone->GetPosition()));
    // A box of a person's height, and smaller across its diagonal than the culling box.
    EXPECT_LT(posed->sizeBounds->Size().y, 2.4f);
    EXPECT_LT(glm::length(posed->sizeBounds->Size()), glm::length(posed->bounds->Size()));
    const Vec3 head = headBone->TransformPoint({0, 0.08f, 0});
    EXPECT_TRUE(body->GetBounds().Contains(head));
    // The head must be visible where its bone says it is, which ties the skeleton's position to
    // the drawn picture.
    EXPECT_GT(ColorDistance(PixelOf(stride, head), PixelOf(empty, head)), 24);
    // Of 230400 pixels the figure must change more than 2304 and fewer than 57600, so neither a
    // speck nor a picture that changed all over passes. The two poses must then differ by over a
    // twentieth of the figure's own area.
    const int figure = CountDifferent(stride, empty);
    EXPECT_GT(figure, 640 * 360 / 100);
    EXPECT_LT(figure, 640 * 360 / 4);
    EXPECT_GT(CountDifferent(stride, other), figure / 20);

    // Fog: the far street fades into the fog colour; the near street keeps its own.
    const Color32 fog = ToColor32(Color::Hex(0xC9D3DC));
    // Seen from z = -3, the near point is about 7 away, before the fog starts at 10, and the far
    // one about 88 away, just short of its end at 90.
    const Color32 nearStreet = PixelOf(empty, {0, 0, 4});
    const Color32 farStreet = PixelOf(empty, {0, 0, 85});
    EXPECT_LT(ColorDistance(farStreet, fog), ColorDistance(nearStreet, fog) / 2);
    // The sun comes from the right, over the left wall's inner face, which faces it.
    EXPECT_GT(int(PixelOf(empty, {-5, 2, 8}).g), int(PixelOf(empty, {5, 2, 8}).g));
}

/// A camera looking back up the street into a texture, and a board in the street that shows the texture.
struct TextureBoard {
    // ExpectAView looks for exactly this value, so it has to come through the clear and the read
    // back unchanged.
    static constexpr Color32 kBackdrop{32, 48, 64, 255};

    // The members are initialised before this body runs, so both objects already exist here. The
    // camera and the material share the one texture: what the first draws, the second shows.
    explicit TextureBoard(Vec3 at) : target(std::make_shared<RenderTexture>(128, 128)) {
        // Turned half round at z = 6, the camera looks toward -z, where the street ends at z = -10
        // and leaves the backdrop visible beyond it.
        back->GetTransform()->SetPositionAndRotation({0.4f, 1.2f, 6}, Euler({0, 180, 0}));
        auto* backCamera = back->AddComponent<Camera>();
        backCamera->targetTexture = target;
        // Cameras are ordered by rising depth, so this one comes before any of higher depth, and
        // such a camera can show the view drawn in the same frame.
        backCamera->depth = -1;
        backCamera->clearFlags = ClearMode::Color;
        backCamera->backgroundColor = ToColor(kBackdrop);
        board->GetTransform()->SetPosition(at);
        // The quad faces -z, toward the street camera, so it needs scaling but no turning.
        board->GetTransform()->SetLocalScale({1.4f, 1.4f, 1});
        auto* boardRenderer = board->AddComponent<MeshRenderer>();
        boardRenderer->mesh = MakeQuad();
        auto shown = std::make_shared<Material>("Unlit");
        shown->SetTexture("_MainTex", target);
        boardRenderer->materials = {shown};
    }
    /// The texture holds the back camera's view: the street's end against the backdrop, not all of either.
    void ExpectAView() const {
        // Of 16384 pixels, more than 327 and fewer than 14745 must be backdrop. A texture that was
        // cleared but had nothing drawn into it fails the upper limit, and one never cleared to
        // the backdrop fails the lower.
        const Image view = target->ReadPixels();
        int backdropPixels = 0;
        for (const Color32 pixel : view.pixels) backdropPixels += pixel == kBackdrop ? 1 : 0;
        EXPECT_GT(backdropPixels, 128 * 128 / 50);
        EXPECT_LT(backdropPixels, 128 * 128 * 9 / 10);
    }

    std::shared_ptr<RenderTexture> target;
    Ref<GameObject> back = GameObject::Create("back camera");
    Ref<GameObject> board = GameObject::Create("board");
};

// Draws the street before and after adding a board and a cloud of particles, and checks the pixel
// at the middle of each.
TEST_F(SceneRenderTest, CameraIntoATextureShownOnABoardAndAParticleBurst) {
    ASSERT_TRUE(runtime->LoadScene("street"));
    const Image before = Draw();
    const TextureBoard board({-2.4f, 1.6f, 4});

    ParticleBuffer burst;
    for (int i = 0; i < 60; ++i) {
        // Steps of 2.4 radians put successive particles far apart round the centre, so sixty of
        // them fill a patch instead of trailing along a line.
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
    // The submitter hands the frame bare pointers to the buffer and the material, both locals of
    // this test. They have to stay alive while it is registered, so it is removed straight after
    // the one picture that needs it.
    const int submitter = RenderWorld::Get().AddSubmitter(
        [&](RenderFrame& frame) { frame.particles.push_back({.buffer = &burst, .material = sparks.get()}); });
    const Image after = Draw();
    RenderWorld::Get().RemoveSubmitter(submitter);
    Save(after, "scene_street_board_and_burst");

    board.ExpectAView();
    // The board shows it on the main camera's picture, and the burst shows where it was emitted.
    const Color32 boardCentre = PixelOf(after, {-2.4f, 1.6f, 4});
    EXPECT_GT(ColorDistance(boardCentre, PixelOf(before, {-2.4f, 1.6f, 4})), 24);
    const Color32 spark = PixelOf(after, {2, 1.2f, 5});
    // The start colour has red 255 against blue 46, so a lead of 60 leaves room for blending with
    // the street behind.
    EXPECT_GT(int(spark.r), int(spark.b) + 60);
}

/// A ball, as the baker writes props.
bake::Model MakeBall(float radius) {
    // The material is added before the mesh is built, since the builder refers to it by index 0,
    // and the mesh is hung on the root node.
    bake::Model model;
    const int root = model.AddNode("ball");
    model.AddMaterial({.name = "rubber", .baseColor = Color::Hex(0xD8452B)});
    bake::MeshBuilder builder("ball");
    bake::Sphere(builder.Material(0), radius, 16, 10);
    model.AddMesh(builder.Build(), root);
    return model;
}

/// The middle of the figure's head, a little along the head bone from its joint.
Vec3 HeadCentre(const Transform& head) {
    // The head's collider and the aim on screen both use this point, so a ray aimed at it goes for
    // the middle of the collider.
    return head.TransformPoint({0, 0.08f, 0});
}

/// Pixels of a spark's orange.
int CountOrange(const Image& image) {
    // Red must lead blue by more than 90 and green by more than 30. The sparks' #FFC23E passes
    // with 255 and 194 against 62. The ball's #D8452B fails on green, 69 against 43, and the
    // asphalt fails on red.
    int count = 0;
    for (const Color32 pixel : image.pixels) count += pixel.r > pixel.b + 90 && pixel.g > pixel.b + 30 ? 1 : 0;
    return count;
}

/// World-space triangles of a renderer's mesh, for the navigation mesh.
void AddTriangles(const MeshRenderer& renderer, std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) {
    // The vertex count is taken before anything is appended, because the mesh's indices start at
    // 0. With 24 vertices already in the list, its index 0 becomes 24. This lets several renderers
    // share one pair of lists. Just the first submesh is read.
    const auto base = uint32_t(vertices.size());
    const Mat4& world = renderer.GetTransform()->LocalToWorld();
    for (const Vec3 p : renderer.mesh->Positions()) vertices.emplace_back(world * Vec4(p, 1));
    for (const uint32_t index : renderer.mesh->Indices(0)) indices.push_back(base + index);
}

// The whole street at once: the baked figure walks a navigation path round an obstacle into a
// trigger, a ray from the camera hits its moving head, a ball bounces, a burst of sparks and a render
// texture show.
TEST_F(SceneRenderTest, FigureWalksRoundAnObstacleIntoATriggerWhileABallBounces) {
    // Shared by the drawn ball and its collider, so that the ball seen bouncing matches the one
    // simulated.
    constexpr float kBallRadius = 0.3f;
    bake::SaveGlb(MakeBall(kBallRadius), folder.Path() / "props/ball.glb");
    // Starts from the street scene that SetUp wrote and saves the changed copy under another name.
    Json scene = ParseJson(*ReadFile(folder.Path() / "scenes/street.json"), "street");
    // The obstacle covers x from -1.2 to 1.2 and z from 8.4 to 9.6. The straight line from the
    // walker's start at (0, 0, 15) to its goal at (0.6, 0, 2.5) crosses z = 9 at x of about 0.29,
    // so the direct way is blocked.
    scene["objects"].push_back(ParseJson(R"({"name": "obstacle", "position": [0, 0.6, 9], "scale": [2.4, 1.2, 1.2],
        "components": {"MeshRenderer": {"mesh": "test/box", "materials": ["materials/wall"]}}})",
                                         "obstacle"));
    scene["objects"].push_back(
        ParseJson(R"({"name": "ball", "include": "props/ball", "position": [2.6, 3, 6]})", "ball"));
    // A spark is a soft round glow, bright in the middle.
    Image glow(32, 32);
    // The middle of 32 pixels counted from 0 is 15.5. Opacity is full out to about r = 0.23 and
    // reaches zero at r = 1. In the corners r is about 1.37 and the formula gives -0.48, so the
    // clamp is needed before the conversion to a byte.
    for (int y = 0; y < glow.height; ++y) {
        for (int x = 0; x < glow.width; ++x) {
            const float r = glm::length(Vec2(float(x) - 15.5f, float(y) - 15.5f)) / 16;
            const float a = std::clamp(1.3f * (1 - r), 0.0f, 1.0f);
            glow.At(x, y) = Color32(255, 255, 255, std::uint8_t(255 * a));
        }
    }
    std::filesystem::create_directories(folder.Path() / "textures");
    glow.SavePng(folder.Path() / "textures/spark.png");
    WriteFile(folder.Path() / "materials/spark.mat",
              R"({"shader": "Particles", "textures": {"_MainTex": "textures/spark"}})");
    scene["objects"].push_back(ParseJson(R"({"name": "sparks", "position": [0.6, 1.9, 2.5], "rotation": [-90, 0, 0],
        "components": {"ParticleSystem": {"playOnAwake": false, "looping": false, "burst": 80, "rateOverTime": 0,
            "startSpeed": 2.6, "speedSpread": 1, "coneAngle": 50, "gravity": [0, -6, 0], "startLifetime": 1.2,
            "startSize": 0.32, "endSize": 0.1, "startColor": "#FFC23E", "endColor": [1, 0.4, 0.1, 0],
            "material": "materials/spark"}}})",
                                         "sparks"));
    // Moves the walker to the far side of the obstacle. The loop takes references so that the
    // change lands in the scene that is written out.
    for (auto& object : scene["objects"]) {
        if (object["name"] == "walker") object["position"] = {0, 0, 15};
    }
    WriteFile(folder.Path() / "scenes/showcase.json", scene.dump());
    ASSERT_TRUE(runtime->LoadScene("showcase"));
    // Taken before the board exists, to compare with the last picture at the board's place.
    const Image bare = Draw();
    const TextureBoard board({-2.6f, 1.6f, 5});
    GameObject* walker = runtime->Find("walker");
    GameObject* ball = runtime->Find("ball");
    ASSERT_TRUE(walker && ball);
    auto* body = walker->GetComponentInChildren<SkinnedMeshRenderer>();
    Transform* head = nullptr;
    for (const auto& bone : body->bones) {
        if (bone && bone->GetName().ends_with("Head")) head = bone.TryGet();
    }
    ASSERT_TRUE(head);
    const std::string walk = Resources::Load<ModelAsset>("people/man")->clips[0]->GetName();

    // Navigation over the street and round the obstacle.
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    // The street and the obstacle are all the navigation mesh is built from. The kerbs, walls and
    // ball play no part in the path.
    AddTriangles(*runtime->Find("street")->GetComponent<MeshRenderer>(), vertices, indices);
    AddTriangles(*runtime->Find("obstacle")->GetComponent<MeshRenderer>(), vertices, indices);
    // The crowd is built on this mesh, so the mesh is declared first and outlives it.
    const NavMesh navMesh(BuildNavMeshBlob({.vertices = vertices, .indices = indices}));
    NavCrowd crowd(navMesh);
    crowd.SetGroup(0, {.maxSpeed = 1.4f});
    int reached = 0;
    const NavAgentId agent = crowd.AddAgent(0, walker->GetTransform()->GetPosition(), [&](NavAgentId, NavEvent event) {
        reached += event == NavEvent::ReachedGoal ? 1 : 0;
    });
    const Vec3 goal(0.6f, 0, 2.5f);
    crowd.SetDestination(agent, goal);

    // Physics: the street, a trigger at the goal, the walker's body and head following it, and the ball.
    PhysicsWorld physics;
    // The addresses of these three serve as labels in userData, telling which collider a ray hit.
    // Their values are not used.
    int walkerBody = 0, headTag = 0, ballTag = 0;
    // Same size and place as the drawn street, so the ball bounces on the surface that is seen.
    physics.AddCollider({.shape = BoxShape{.size = {10, 0.1f, 140}}, .pose = {.position = {0, -0.05f, 60}}});
    // The box reaches 0.8 to each side of the goal, from z = 1.7 to 3.3, so the walker enters it
    // before it arrives.
    const ColliderId trigger = physics.AddCollider(
        {.shape = BoxShape{.size = {1.6f, 2, 1.6f}}, .isTrigger = true, .pose = {.position = {0.6f, 1, 2.5f}}});
    const ColliderId bodyCollider =
        physics.AddCollider({.shape = CapsuleShape{.center = {0, 0.7f, 0}, .radius = 0.25f, .height = 1.3f},
                             .kind = BodyKind::Kinematic,
                             .pose = {.position = walker->GetTransform()->GetPosition()},
                             .userData = &walkerBody});
    const ColliderId headCollider = physics.AddCollider({.shape = SphereShape{.radius = 0.13f},
                                                         .kind = BodyKind::Kinematic,
                                                         .pose = {.position = HeadCentre(*head)},
                                                         .userData = &headTag});
    const ColliderId ballCollider = physics.AddCollider({.shape = SphereShape{.radius = kBallRadius},
                                                         .kind = BodyKind::Dynamic,
                                                         .pose = {.position = ball->GetTransform()->GetPosition()},
                                                         .material = {.bounciness = 0.8f},
                                                         .userData = &ballTag});
    int triggerEntries = 0;
    // Counts entries by the walker's body alone. The head's collider passes through the same box
    // and would otherwise be counted too.
    physics.SetEventHandler([&](const PhysicsEvent& event) {
        if (event.self == trigger && event.other == bodyCollider && event.phase == ContactPhase::Enter)
            ++triggerEntries;
    });

    ASSERT_TRUE(runtime->Find("sparks"));
    auto* sparks = runtime->Find("sparks")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(sparks);

    constexpr float kFrame = 1.0f / 30;
    float walked = 0, lowestBall = 10, bounceTop = 0, widest = 0;
    int headHits = 0, enteredObstacle = 0;
    // So far away that the first hit always counts as a new place.
    Vec3 lastHeadHit(1e9f);
    Image walking;
    // Stops on arrival, or after 540 steps, 18 seconds of simulated time. The straight distance of
    // about 12.5 at a speed of 1.4 takes 9 seconds, which leaves time for the detour.
    for (int frame = 0; frame < 30 * 18 && reached == 0; ++frame) {
        // The order within a step matters: the crowd moves the agent, the figure is placed and
        // posed, and only then are the colliders set from it. Set earlier, the head's collider
        // would trail the head by a step.
        crowd.Step(kFrame);
        const Vec3 position = crowd.Position(agent);
        const Vec3 velocity = crowd.Velocity(agent);
        walker->GetTransform()->SetPositionAndRotation(position, crowd.Rotation(agent));
        walked += glm::length(velocity) * kFrame;
        // The pose follows the distance walked, not the time passed. At full speed the clip runs
        // at its normal rate, and a figure that slows or stops slows or stops its legs as well.
        PoseAt(*walker, walk, walked / 1.4f);
        // Distance from the middle counts only while the walker is level with the obstacle, z from
        // 8.4 to 9.6. Elsewhere the factor 0 drops it, so a wide path further off does not pass
        // for going round.
        widest = std::max(widest, std::abs(position.x) * (std::abs(position.z - 9) < 0.6f ? 1.0f : 0.0f));
        enteredObstacle += std::abs(position.x) < 1.2f && std::abs(position.z - 9) < 0.6f ? 1 : 0;

        physics.SetPose(bodyCollider, {.position = position});
        physics.SetPose(headCollider, {.position = HeadCentre(*head)});
        physics.Step(kFrame);
        const Pose ballPose = physics.GetPose(ballCollider);
        ball->GetTransform()->SetPositionAndRotation(ballPose.position, ballPose.rotation);
        if (ballPose.position.y < lowestBall) lowestBall = ballPose.position.y;
        // Height counts toward the bounce only once the ball has come within 0.05 of touching the
        // street, so the drop from y = 3 is left out.
        if (lowestBall < kBallRadius + 0.05f) bounceTop = std::max(bounceTop, ballPose.position.y);
        // Starts the burst when the walker is in the trigger. The other two conditions keep it
        // from being restarted while its sparks are still in the air.
        if (triggerEntries == 1 && !sparks->IsPlaying() && sparks->ParticleCount() == 0) sparks->Play();
        sparks->Simulate(kFrame);

        // Every half second, aim at the head on screen: the ray must find it wherever it has walked.
        if (frame % 15 == 0 && frame > 0) {
            walking = Draw();
            const Vec3 onScreen = Camera::Main()->WorldToScreenPoint(HeadCentre(*head));
            const auto hit = physics.Raycast(Camera::Main()->ScreenPointToRay(Vec2(onScreen)), 100);
            // A hit counts if the ray met the head first and the head has moved more than 0.2
            // since the last one counted. At full speed it covers about 0.7 between tries, while a
            // walker standing still adds nothing.
            if (hit && hit->userData == &headTag && glm::length(hit->point - lastHeadHit) > 0.2f) {
                ++headHits;
                lastHeadHit = hit->point;
            }
            if (frame == 150) Save(walking, "scene_showcase_walking");
        }
    }
    // Gives the sparks a little longer to spread before the final picture.
    sparks->Simulate(0.2f);
    const Image end = Draw();
    Save(end, "scene_showcase_arrived");

    EXPECT_EQ(reached, 1);
    // Arrival is checked by position too, not just by the event that ended the loop.
    EXPECT_LT(glm::length(crowd.Position(agent) - goal), 0.5f);
    EXPECT_EQ(enteredObstacle, 0);
    // The obstacle's half width is 1.2, so the walker's middle passed beyond its side.
    EXPECT_GT(widest, 1.2f);  // It went round.
    EXPECT_EQ(triggerEntries, 1);
    // With one try every half second, eight hits mean the head was found at different places over
    // at least four seconds of walking.
    EXPECT_GE(headHits, 8);
    EXPECT_LT(lowestBall, kBallRadius + 0.05f);
    EXPECT_GT(bounceTop, 1.0f);
    // The end must show at least 401 more orange pixels than the last picture taken during the
    // walk, which the ball's red does not add to.
    EXPECT_GT(CountOrange(end), CountOrange(walking) + 400);
    board.ExpectAView();
    EXPECT_GT(ColorDistance(PixelOf(end, {-2.6f, 1.6f, 5}), PixelOf(bare, {-2.6f, 1.6f, 5})), 24);
}

}  // namespace
