/*
 * Builds two street scenes in the shared render fixture and draws them: one is judged by the
 * colours of its pixels, the other by its draw counters and the time it takes. Both fill the
 * fixture's frame with environment, camera and items before the first render. Wall and light
 * textures are painted in code by two helpers that both tests share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/render/Particles.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

/// Window rows on a facade colour, as a stand-in for a baked building texture.
std::shared_ptr<Texture> MakeFacade(Color32 wall) {
    auto texture = std::make_shared<Texture>(64, 64, wall);
    // Windows are 6 by 8 texels. Columns start at x 4 to 52 and rows at y 6 to 54, so the last
    // window ends at 58 and 62, inside the 64 texel texture.
    for (int y = 6; y < 64; y += 16) {
        for (int x = 4; x < 64; x += 12) {
            texture->SetPixels(x, y, Image(6, 8, Color32(60, 72, 88, 255)));
        }
    }
    return texture;
}

/// A soft light picture: brighter toward the top, darker at the foot of the wall.
std::shared_ptr<Texture> MakeLightmap() {
    auto lightmap = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y) {
        // The top row gives 70 + 15 * 9 = 205, so the cast to a byte never wraps.
        for (int x = 0; x < 16; ++x) lightmap->SetPixel(x, y, Color32(glm::u8vec3(uint8_t(70 + y * 9)), 255));
    }
    return lightmap;
}

// The target is about 30 ms on eight cores; twice that means something has gone badly wrong. The
// sanitizers slow the CPU side many times over, so there the limit only catches a runaway.
#if defined(__has_feature) && (__has_feature(address_sanitizer) || __has_feature(thread_sanitizer))
constexpr double kBudgetLimitMilliseconds = 1000;
#else
constexpr double kBudgetLimitMilliseconds = 60;
#endif

}  // namespace

TEST_F(RenderTest, LitFoggedStreetLooksLikeAStreet) {
    window->SetSize({640, 360});
    Environment& environment = frame.environment;
    environment.fog = {.enabled = true, .color = Color::Hex(0xC9D3DC), .start = 30, .end = 420};
    // Geometry past the fog's end takes on the fog colour, so the horizon must match it or the
    // road would end in a visible edge.
    environment.sky.horizon = environment.fog.color;
    environment.sky.cloudCount = 6;
    environment.lightmaps.push_back({.color = MakeLightmap()});
    CameraView& camera = AddCamera();
    camera.clear = ClearMode::Skybox;
    camera.position = {0, 1.7f, 0};
    camera.rotation = Euler({3, 8, 0});
    camera.fieldOfView = 50;

    const auto flat = MakeQuad();
    Add(flat, MakeMaterial("Diffuse", Color::Hex(0x4A4D52)), Trs({0, 0, 500}, Euler({90, 0, 0}), {14, 1000, 1}));
    Add(MakeBox(), MakeMaterial("Diffuse", Color::Hex(0xA9A49A)),
        Trs({-8.5f, 0.1f, 500}, kNoRotation, {3, 0.2f, 1000}));
    Add(MakeBox(), MakeMaterial("Diffuse", Color::Hex(0xA9A49A)), Trs({8.5f, 0.1f, 500}, kNoRotation, {3, 0.2f, 1000}));
    const Color32 walls[] = {{196, 132, 96, 255}, {222, 204, 170, 255}, {150, 160, 170, 255}, {184, 96, 80, 255}};
    std::vector<std::shared_ptr<Material>> facades;
    for (const Color32 wall : walls) {
        auto material = MakeMaterial("Lightmapped", Color{});
        material->SetTexture("_MainTex", MakeFacade(wall));
        material->SetTextureScale("_MainTex", {2, 3});
        facades.push_back(material);
    }
    const auto box = MakeBox();
    // Halving i as an integer puts two buildings at each z, one per side, from 8 to 294. Their
    // inner faces stand at x -10 and 10, where the pavements end.
    for (int i = 0; i < 28; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float height = 8 + float((i * 7) % 5) * 4;
        const float z = 8 + float(i / 2) * 22;
        DrawItem& building =
            Add(box, facades[size_t(i % 4)], Trs({side * 17, height / 2, z}, kNoRotation, {14, height, 18}));
        building.lightmapIndex = 0;
    }
    Add(MakeBox(), MakeMaterial("Skinned", Color::Hex(0x2F5FA8)), Trs({-2, 0.9f, 14}, kNoRotation, {0.5f, 1.8f, 0.3f}));
    Add(MakeQuad(), MakeMaterial("Transparent", Color::Hex(0x9FC6E0, 0.45f)),
        Trs({3, 1.4f, 10}, Euler({0, -20, 0}), {2.4f, 2, 1}));
    // Batch only once every item has been added: the batch's items replace the whole list, so an
    // item added between these two lines would be lost.
    const StaticBatch batch = StaticBatch::Build(frame.items);
    frame.items = batch.Items();

    ParticleBuffer dust;
    // Four columns by three rows at z 12, behind the glass pane at z 10. Start and end values are
    // equal, so a puff's look does not depend on its age.
    for (int i = 0; i < 12; ++i) {
        dust.Emit({.position = {2.5f + float(i % 4) * 0.3f, 0.3f + float(i / 4) * 0.35f, 12},
                   .startSize = 0.6f,
                   .endSize = 0.6f,
                   .startColor = Color::Hex(0xD8CBB0, 0.5f),
                   .endColor = Color::Hex(0xD8CBB0, 0.5f)});
    }
    const auto dustMaterial = MakeMaterial("Particles", Color{});
    auto puff = std::make_shared<Texture>(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The clamp must come before the squaring: a corner gives about -0.37, whose square
            // would bring back an alpha of 34.
            const float fade = Clamp01(1 - glm::length(Vec2(float(x) - 15.5f, float(y) - 15.5f)) / 16);
            puff->SetPixel(x, y, Color32(255, 255, 255, uint8_t(255 * fade * fade)));
        }
    }
    dustMaterial->SetTexture("_MainTex", puff);
    keep.push_back(dustMaterial);
    // The entry holds plain pointers, so dust has to stay in scope until the frame is drawn.
    frame.particles.push_back({.buffer = &dust, .material = dustMaterial.get()});

    const Image image = RenderImage();
    Save(image, "street");
    // Down the street the buildings fade into the haze; close ones keep their colour.
    const Color32 far = PixelAt(image, {0, 0, 900});
    const Color32 near = PixelAt(image, {-10.05f, 4, 30});
    // The road runs on to z 1000 and the fog is complete at 420, so nothing of the road's own
    // colour is left at 900.
    EXPECT_LE(ColorDistance(far, ToColor32(environment.fog.color)), 2);
    // This sample lies on the second building on the left, centred at z 30, where the fog has
    // barely begun.
    EXPECT_GT(ColorDistance(near, ToColor32(environment.fog.color)), 40);
    // The sky darkens from the horizon's haze toward the zenith.
    const Color32 zenith = image.At(image.width / 2, image.height - 1);
    EXPECT_GT(ColorDistance(zenith, ToColor32(environment.fog.color)), 20);
    EXPECT_GT(zenith.b, zenith.r);
}

TEST_F(RenderTest, BudgetSceneOfAHundredThousandTrianglesDrawsInTime) {
    window->SetSize({1280, 720});
    frame.environment.fog = {.enabled = true, .start = 40, .end = 500};
    frame.environment.lightmaps.push_back({.color = MakeLightmap()});
    CameraView& camera = AddCamera();
    camera.clear = ClearMode::Skybox;
    camera.position = {0, 40, -110};
    camera.rotation = Euler({12, 0, 0});
    camera.fieldOfView = 60;

    const auto mesh = MakeDetailedBox(8, 7);  // 672 triangles
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 6; ++i) {
        auto material = MakeMaterial(i < 4 ? "Lightmapped" : "Diffuse", Color{});
        material->SetTexture("_MainTex", MakeFacade(Color32(uint8_t(120 + i * 20), 140, 150, 255)));
        materials.push_back(material);
    }
    // 149 boxes of 672 triangles make 100128; one box fewer would give 99456 and miss the count
    // asserted below.
    for (int i = 0; i < 149; ++i) {
        const float x = float(i % 15 - 7) * 14, z = float(i / 15) * 30 + 10;
        const float height = 10 + float((i * 13) % 7) * 6;
        DrawItem& item = Add(mesh, materials[size_t(i % 6)], Trs({x, height / 2, z}, kNoRotation, {11, height, 16}));
        item.lightmapIndex = 0;
    }
    RenderImage();  // uploads
    // One draw for each box and one more. Skipped or merged boxes would change the count, and the
    // timing would then describe another scene.
    ASSERT_EQ(renderer->LastStats().drawCalls, 150);
    ASSERT_GE(renderer->LastStats().triangles, 100000);

    std::vector<double> milliseconds;
    for (int i = 0; i < 15; ++i) {
        const auto start = std::chrono::steady_clock::now();
        renderer->Render(frame);
        // Finishing inside the timed span counts work that Render may have left queued.
        renderer->Finish();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Both figures need the sorted order: the front is the fastest run and index 7 of 15 the
    // median.
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds[milliseconds.size() / 2];
    std::printf("Budget scene, 1280x720, %d triangles in %d draws: median %.1f ms, best %.1f ms\n",
                renderer->LastStats().triangles, renderer->LastStats().drawCalls, median, milliseconds.front());
    // Reading the screen back comes after the loop, so it adds nothing to the measured times.
    Save(renderer->ReadScreen(), "budget");
    // The best run tells what the renderer can do; the median also counts whatever else the machine runs,
    // such as the other tests beside this one.
    EXPECT_LT(milliseconds.front(), kBudgetLimitMilliseconds);
}
