/*
 * Builds meshes by running the scene scripts for one frame, draws them offscreen with plain unlit
 * textures and compares single pixels with the expected colours. The fixture sets up the window,
 * the renderer and one orthographic camera; a test then places the camera, makes a material, calls
 * `Draw` and looks up world points with `PixelAt`. Both steps use the same camera in `frame`, so
 * it must not move between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "devtools/scenes/MeshTestScenes.h"
#include "devtools/scenes/SmoothPolygonGeneratorTest.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

using namespace engine;

namespace {

// The same colour as the camera background 0x1E283C in `SetUp`: 0x1E = 30, 0x28 = 40, 0x3C = 60.
// Change both together.
const Color32 kSky{30, 40, 60, 255};
const Color32 kStone{128, 128, 128, 255};
const Color32 kGrass{40, 170, 50, 255};

// The largest difference in one channel, alpha left out. Sky against stone gives 98, 88 and 68, so
// 98; the tests' tolerance of 12 cannot mix them up.
int Distance(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// Draws the test scenes' meshes offscreen, unlit, with a camera looking along +z.
class TestSceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must be set before `Textured` makes a material, which looks up its shader by
        // name.
        ShaderLibrary::Instance().SetFolder(std::filesystem::path(TESTS_DIR).parent_path() / "content" / "shaders");
        window = std::make_unique<Window>(WindowSettings{.width = 320, .height = 240, .vsync = false});
        renderer = std::make_unique<Renderer>(*window);
        // Fog and clouds would change the colours that the tests compare.
        frame.environment.fog.enabled = false;
        frame.environment.sky.cloudCount = 0;
        CameraView& camera = frame.cameras.emplace_back();
        camera.clear = ClearMode::Color;
        camera.background = Color::Hex(0x1E283C);
        camera.orthographic = true;
    }
    /// An unlit material over the picture; a tile atlas is sampled by point, so that tiles do not bleed.
    std::shared_ptr<Material> Textured(Image image, bool atlas = false) {
        auto material = std::make_shared<Material>("Unlit");
        EXPECT_TRUE(material->GetShader());
        auto texture = std::make_shared<Texture>(std::move(image));
        if (atlas) {
            texture->SetFilter(FilterMode::Point);
            // A smaller mip level would average texels of neighbouring tiles.
            texture->SetMipmaps(false);
        }
        material->SetTexture("_MainTex", texture);
        return material;
    }
    // The item keeps plain pointers and stays in `frame` after the call, so the mesh and the
    // material must outlive any later render. A second `Draw` in the same test would show both
    // meshes.
    Image Draw(Mesh& mesh, const Material& material, const std::string& name) {
        DrawItem& item = frame.items.emplace_back();
        item.mesh = &mesh;
        item.material = &material;
        renderer->Render(frame);
        Image image = renderer->ReadScreen();
        // Pictures are written only when the variable names a folder; the checks do not depend on
        // them.
        if (const char* folder = std::getenv("RODUZA_TEST_PICTURES")) {
            image.SavePng(std::filesystem::path(folder) / (name + ".png"));
        }
        return image;
    }
    Color32 PixelAt(const Image& image, Vec3 world) const {
        const Vec3 screen = frame.cameras[0].WorldToScreenPoint(world, renderer->ScreenSize());
        return image.At(int(screen.x), int(screen.y));
    }

    // Declared before the renderer, so it is destroyed after it: the renderer is built on this
    // window.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    RenderFrame frame;
};

/// A 4 x 4 tile atlas: stone at tile (1, 0), grass at (0, 1), the rest red.
Image Atlas() {
    Image atlas(64, 64, {200, 0, 0, 255});
    // Tiles are 16 pixels wide. For x = 3, y = 5 the loop writes stone at (19, 5) and grass at (3,
    // 21). Red is far from both colours, so a wrong tile shows up.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            atlas.At(16 + x, y) = kStone;
            atlas.At(x, 16 + y) = kGrass;
        }
    }
    return atlas;
}

}  // namespace

TEST_F(TestSceneRender, TheTerrainShowsStoneGrassAndSkyWhereTheGridSaysSo) {
    SceneRuntime runtime{{.simulatedClock = true}};
    auto object = GameObject::Create("terrain");
    auto* meshRenderer = object->AddComponent<MeshRenderer>();
    object->AddComponent<MeshCollider>();
    auto* terrain = object->AddComponent<SmoothPolygonGeneratorTest>();
    runtime.RunFrame();
    ASSERT_TRUE(meshRenderer->mesh);

    CameraView& camera = frame.cameras[0];
    // About the middle of the 96 x 128 grid.
    camera.position = {48, 64, -10};
    camera.orthographicSize = 66;
    const auto material = Textured(Atlas(), true);
    const Image image = Draw(*meshRenderer->mesh, *material, "smooth_polygon_terrain");

    // Cells deep inside stone, inside grass and inside air, as the grid holds them.
    const auto surrounded = [&](int x, int y, std::uint8_t value) {
        // Reads one cell beyond (x, y) on each side. The loops below stay within 2 to 92 and 2 to
        // 125, so the indices stay inside the grid.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (terrain->blocks[x + dx][y + dy] != value) return false;
        return true;
    };
    int checked[3] = {0, 0, 0};
    for (int x = 2; x < 94; x += 3) {
        for (int y = 2; y < 126; y += 3) {
            for (const std::uint8_t value : {0, 1, 2}) {
                if (!surrounded(x, y, value)) continue;
                const Color32 expected = value == 0 ? kSky : value == 1 ? kStone : kGrass;
                // Cell (x, y) is drawn from x to x + 1 and from y - 1 to y, so this is its centre.
                const Color32 seen = PixelAt(image, {x + 0.5f, y - 0.5f, 0});
                EXPECT_LE(Distance(seen, expected), 12) << "cell " << x << "," << y << " holds " << int(value);
                ++checked[value];
            }
        }
    }
    // The minimums make sure that each kind of cell was really compared.
    EXPECT_GT(checked[0], 10);
    EXPECT_GT(checked[1], 10);
    EXPECT_GT(checked[2], 3);
}

TEST_F(TestSceneRender, TheUvStripShowsItsTwoMappings) {
    SceneRuntime runtime{{.simulatedClock = true}};
    auto object = GameObject::Create("strip");
    auto* meshRenderer = object->AddComponent<MeshRenderer>();
    object->AddComponent<MeshUvTest>();
    runtime.RunFrame();
    ASSERT_TRUE(meshRenderer->mesh);

    // Dark on the left of the texture, light on the right.
    Image ramp(32, 4);
    // Column x has brightness 8x, from 0 to 248.
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 4; ++y)
            ramp.At(x, y) = {std::uint8_t(x * 8), std::uint8_t(x * 8), std::uint8_t(x * 8), 255};
    CameraView& camera = frame.cameras[0];
    camera.position = {0, 0.5f, -10};
    camera.orthographicSize = 1;
    const auto material = Textured(ramp);
    const Image image = Draw(*meshRenderer->mesh, *material, "mesh_uv_strip");
    // Under the first mapping both squares show the whole texture, the left one mirrored: dark at the seam.
    const auto brightness = [&](float x) { return int(PixelAt(image, {x, 0.5f, 0}).r); };
    // The first mapping gives u = |x| here. At 0.05 that is near column 1, brightness about 8; at
    // 0.95 it is near column 30, about 240.
    EXPECT_LT(brightness(0.05f), 40);
    EXPECT_LT(brightness(-0.05f), 40);
    EXPECT_GT(brightness(0.95f), 200);
    EXPECT_GT(brightness(-0.95f), 200);
}
