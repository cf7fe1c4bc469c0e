#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture.h"
#include "support/FreshProcess.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

const Color32 kBlack(0, 0, 0, 255);
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

Mat4 At(Vec3 position, Vec3 scale = Vec3(1), Vec3 euler = Vec3(0)) {
    return Trs(position, Euler(euler), scale);
}

}  // namespace

TEST_F(RenderTest, OnlyClockwiseFacesShowAndBoxesShowTheirOutside) {
    AddCamera();
    Add(MakeQuad(true), MakeMaterial("Unlit", kRed), At({-2, 0, 10}, Vec3(2)));
    Add(MakeQuad(false), MakeMaterial("Unlit", kGreen), At({2, 0, 10}, Vec3(2)));
    Add(MakeBox(), MakeMaterial("Unlit", kBlue), At({0, 2, 10}, Vec3(1.5f), {20, 30, 0}));
    const Image image = RenderImage();
    Save(image, "winding");
    EXPECT_EQ(PixelAt(image, {-2, 0, 10}), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(image, {2, 0, 10}), kBlack);
    EXPECT_EQ(PixelAt(image, {0, 2, 10}), Color32(0, 0, 255, 255));
}

TEST_F(RenderTest, SunLightsTheFacesTurnedToItAndFogTakesTheDistance) {
    Fog& fog = frame.environment.fog;
    fog = {.enabled = true, .color = Color::Hex(0x8090A0), .start = 20, .end = 100};
    frame.environment.light.direction = Normalized(Vec3(1, -1, 1));  // from the upper left behind the camera
    AddCamera();
    const auto white = MakeMaterial("Diffuse", Color{});
    Add(MakeBox(), white, At({0, 0, 8}, Vec3(2), {0, 45, 0}));
    Add(MakeQuad(), white, At({0, 0, 300}, Vec3(800)));
    const Image image = RenderImage();
    Save(image, "light-and-fog");
    // The box turns one face toward the sun's side and one away.
    const Color32 lit = PixelAt(image, {-0.4f, 0, 7.4f});
    const Color32 shaded = PixelAt(image, {0.4f, 0, 7.4f});
    EXPECT_GT(int(lit.r), int(shaded.r) + 40) << "lit " << int(lit.r) << " shaded " << int(shaded.r);
    EXPECT_LE(ColorDistance(Pixel(image, {10, 10}), ToColor32(fog.color)), 1);
}

TEST_F(RenderTest, LightmapScalesTheSurfaceByTwiceItsValueWithTheDrawsScaleOffset) {
    auto lightmap = std::make_shared<Texture>(2, 1);
    lightmap->SetPixel(0, 0, Color32(0, 0, 0, 255));
    lightmap->SetPixel(1, 0, Color32(255, 255, 255, 255));
    lightmap->SetFilter(FilterMode::Point);
    lightmap->SetMipmaps(false);
    frame.environment.lightmaps.push_back({.color = lightmap});
    AddCamera();
    const auto grey = MakeMaterial("Lightmapped", Color{0.4f, 0.4f, 0.4f, 1});
    Add(MakeQuad(), grey, At({-1.5f, 0, 6}, Vec3(2))).lightmapIndex = 0;
    DrawItem& rightHalf = Add(MakeQuad(), grey, At({1.5f, 0, 6}, Vec3(2)));
    rightHalf.lightmapIndex = 0;
    rightHalf.lightmapScaleOffset = {0.5f, 1, 0.5f, 0};  // only the bright texel
    Add(MakeQuad(), grey, At({0, 2.2f, 6}, Vec3(1)));    // no lightmap: as painted
    const Image image = RenderImage();
    Save(image, "lightmap");
    EXPECT_EQ(PixelAt(image, {-2.1f, 0, 6}), kBlack);
    EXPECT_LE(ColorDistance(PixelAt(image, {-0.9f, 0, 6}), Color32(204, 204, 204, 255)), 2);
    EXPECT_LE(ColorDistance(PixelAt(image, {0.9f, 0, 6}), Color32(204, 204, 204, 255)), 2);
    EXPECT_LE(ColorDistance(PixelAt(image, {2.1f, 0, 6}), Color32(204, 204, 204, 255)), 2);
    EXPECT_LE(ColorDistance(PixelAt(image, {0, 2.2f, 6}), Color32(102, 102, 102, 255)), 2);
}

TEST_F(RenderTest, APictureSeenFarOffDrawsItsMipmapLevelsWhereverTheyWereMade) {
    // A checker of single pixels drawn a few pixels wide reads as the average of its two colours; a mipmap chain that
    // did not all go up would leave the texture incomplete, and it would draw black.
    const auto checker = [](Color32 a, Color32 b) {
        Image image(64, 64);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) image.At(x, y) = (x + y) % 2 ? a : b;
        }
        return image;
    };
    const Image colour = checker({255, 0, 0, 255}, {0, 0, 255, 255});
    const TempDir folder;
    colour.SavePng(folder.Path() / "checker.png");
    struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        Color32 seen;
    };
    const std::vector<Case> cases = {
        {"made in code", std::make_shared<Texture>(colour), {128, 0, 128, 255}},
        {"grey, one channel wide",
         std::make_shared<Texture>(checker({255, 255, 255, 255}, kBlack)),
         {128, 128, 128, 255}},
        {"decoded from a file", Texture::Load(folder.Path() / "checker.png"), {128, 0, 128, 255}},
    };
    AddCamera();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto material = MakeMaterial("Unlit", Color{});
        material->SetTexture("_MainTex", cases[i].texture);
        Add(MakeQuad(), material, At({(float(i) - 1) * 10, 0, 60}, Vec3(3)));
    }
    const Image image = RenderImage();
    Save(image, "mipmaps");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_LE(ColorDistance(PixelAt(image, {(float(i) - 1) * 10, 0, 60}), cases[i].seen), 4) << cases[i].what;
    }
}

TEST_F(RenderTest, TransparentDrawsBlendBackToFrontWhateverTheSubmissionOrder) {
    AddCamera();
    Add(MakeQuad(), MakeMaterial("Transparent", kRed.WithAlpha(0.5f)), At({0, 0, 5}, Vec3(2)));
    Add(MakeQuad(), MakeMaterial("Transparent", kBlue.WithAlpha(0.5f)), At({0, 0, 8}, Vec3(4)));
    frame.environment.ambientSky = frame.environment.ambientGround = Color{1, 1, 1, 1};
    frame.environment.light.intensity = 0;
    const Image image = RenderImage();
    // Blue over black, then red over that: red 0.5, blue 0.25.
    const Color32 centre = PixelAt(image, {0, 0, 5});
    EXPECT_NEAR(centre.r, 128, 3);
    EXPECT_NEAR(centre.b, 64, 3);
}

// Opaque draws go nearest first, so that what stands in front hides what is behind before it is shaded; the ground
// comes after them all, however near, since it hides none of them, and the sky last, where nothing was drawn.
TEST_F(RenderTest, OpaqueDrawsGoNearestFirstThenTheGroundThenTheSky) {
    AddCamera().clear = ClearMode::Skybox;
    frame.environment.ambientSky = frame.environment.ambientGround = Color{1, 1, 1, 1};
    frame.environment.light.intensity = 0;
    const auto named = [](std::shared_ptr<Mesh> mesh, const char* name) {
        mesh->name = name;
        return mesh;
    };
    Add(named(MakeBox(), "far"), MakeMaterial("Diffuse", kBlue), At({1, 0, 12}));
    Add(named(MakeQuad(), "ground"), MakeMaterial("LightmappedGround", kGreen), At({0, -1, 4}, Vec3(20), {90, 0, 0}));
    Add(named(MakeBox(), "near"), MakeMaterial("Lightmapped", kRed), At({-1, 0, 6}));
    renderer->ListDraws(true);
    const Image image = RenderImage();
    renderer->ListDraws(false);
    std::vector<std::string> order;
    for (const DrawRecord& draw : renderer->LastStats().draws) order.push_back(draw.mesh);
    EXPECT_EQ(order, (std::vector<std::string>{"near", "far", "ground", "Sky"}));
    // The picture is the one any order gives: each box over the ground and the sky.
    EXPECT_GT(PixelAt(image, {-1, 0, 5.5f}).r, 100);
    EXPECT_GT(PixelAt(image, {1, 0, 11.5f}).b, 200);
    EXPECT_GT(PixelAt(image, {0, -1, 3}).g, 100);
}

// A material without a picture draws by a form of its shader that samples none: the same picture as a white one
// gives, lit, unlit, blended and painted by the vertices alike.
TEST_F(RenderTest, MaterialsWithoutAPictureDrawAsWithAWhiteOne) {
    AddCamera(Color::Hex(0x406080));
    frame.environment.ambientSky = Color::Hex(0x8090A0);
    frame.environment.ambientGround = Color::Hex(0x302010);
    frame.environment.light = {.direction = Normalized(Vec3(0.3f, -1, 0.6f)), .color = Color{1, 0.9f, 0.8f, 1}};
    auto painted = MakeBox();
    painted->SetColors(std::vector<Color32>(painted->Positions().size(), Color32(200, 120, 40, 255)));
    std::vector<std::shared_ptr<Material>> materials;
    const std::pair<const char*, Color> kinds[] = {
        {"Diffuse", Color::Hex(0xC0D0E0)}, {"Unlit", kGreen}, {"Transparent", kRed.WithAlpha(0.5f)}};
    float x = -3;
    for (const auto& [shader, color] : kinds) {
        materials.push_back(MakeMaterial(shader, color));
        Add(painted, materials.back(), At({x, -0.6f, 8}, Vec3(1.2f), {20, 30, 0}));
        Add(MakeBox(), materials.back(), At({x, 0.8f, 8}, Vec3(1.2f), {-20, 40, 0}));
        x += 3;
    }
    const Image bare = RenderImage();
    const auto white = std::make_shared<Texture>(1, 1, Color32(255));
    for (const auto& material : materials) material->SetTexture("_MainTex", white);
    const Image textured = RenderImage();
    int differ = 0;
    for (size_t i = 0; i < bare.pixels.size(); ++i) differ += ColorDistance(bare.pixels[i], textured.pixels[i]) > 1;
    EXPECT_EQ(differ, 0);
    EXPECT_NE(PixelAt(bare, {-3, -0.6f, 8}), PixelAt(bare, {-3, 0.8f, 8})) << "the vertex colours show";
}

// The blob shadows of a crowd: small blended meshes of one material, one after another from the back, draw as one;
// something else between them in depth splits the run, and the picture is the one they give drawn apart.
TEST_F(RenderTest, SmallDrawsOfOneMaterialInARowJoinOneDrawAndLookTheSame) {
    AddCamera(Color::Hex(0xA0A0A0));
    frame.environment.ambientSky = frame.environment.ambientGround = Color{1, 1, 1, 1};
    frame.environment.light.intensity = 0;
    const auto shadow = MakeMaterial("Transparent", Color{0.1f, 0.1f, 0.3f, 0.4f});
    const auto glass = MakeMaterial("Transparent", kGreen.WithAlpha(0.3f));
    for (const float z : {5.0f, 6.0f, 8.0f, 9.0f})
        Add(MakeQuad(), shadow, At({z * 0.3f - 2, 0, z}, Vec3(2), {0, 0, z * 10}));
    Add(MakeQuad(), glass, At({0, 0.5f, 7}, Vec3(3)));
    const Image joined = RenderImage();
    EXPECT_EQ(renderer->LastStats().drawCalls, 3) << "the two behind the glass, the glass, the two before it";
    EXPECT_EQ(renderer->LastStats().triangles, 10);

    for (DrawItem& item : frame.items) {
        if (item.material != shadow.get()) continue;
        keep.push_back(shadow->Clone());
        item.material = static_cast<const Material*>(keep.back().get());
    }
    const Image apart = RenderImage();
    EXPECT_EQ(renderer->LastStats().drawCalls, 5);
    int differ = 0;
    for (size_t i = 0; i < joined.pixels.size(); ++i) differ += ColorDistance(joined.pixels[i], apart.pixels[i]) > 1;
    EXPECT_EQ(differ, 0);
}

TEST_F(RenderTest, CamerasStackByDepthWithTheirLayersViewportsAndTextures) {
    // Multisampled, so that sampling it resolves it in the middle of the main camera's pass.
    auto photo = std::make_shared<RenderTexture>(64, 64, 24, RenderTextureFormat::Rgba32, 4);
    CameraView& photoCamera = AddCamera(Color{0, 0, 0.5f, 1});
    photoCamera.target = photo;
    photoCamera.layerMask = 1u << 7;
    photoCamera.depth = -1;
    Add(MakeQuad(), MakeMaterial("Unlit", kGreen), At({0, 0, 3}, Vec3(1))).layer = 7;

    CameraView& main = AddCamera(Color{0.2f, 0.2f, 0.2f, 1});
    main.layerMask = 1u << 0;
    auto screenMaterial = MakeMaterial("Unlit", Color{});
    screenMaterial->SetTexture("_MainTex", photo);
    Add(MakeQuad(), screenMaterial, At({0, 0, 10}, Vec3(4)));

    CameraView& overlay = AddCamera();
    overlay.clear = ClearMode::Depth;
    overlay.depth = 2;
    overlay.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    overlay.layerMask = 1u << 3;
    Add(MakeBox(), MakeMaterial("Unlit", kRed), At({0, 0, 4}, Vec3(1))).layer = 3;

    const Image image = RenderImage();
    Save(image, "camera-stack");
    EXPECT_EQ(PixelAt(image, {0, 0, 10}, 1), Color32(0, 255, 0, 255)) << "the photo's centre";
    EXPECT_EQ(PixelAt(image, {1.8f, 1.8f, 10}, 1), Color32(0, 0, 128, 255)) << "the photo's background";
    EXPECT_EQ(PixelAt(image, {0, 0, 4}, 2), Color32(255, 0, 0, 255)) << "the overlay in its corner";
    EXPECT_EQ(Pixel(image, {kWidth * 0.6f, kHeight * 0.9f}), Color32(51, 51, 51, 255)) << "outside the overlay";
    EXPECT_EQ(photo->ReadPixels().At(32, 32), Color32(0, 255, 0, 255));
}

TEST_F(RenderTest, CamerasUnderAnOpaqueCoverAreSkippedButTheirTexturesStillDraw) {
    auto photo = std::make_shared<RenderTexture>(16, 16, 24, RenderTextureFormat::Rgba32, 1);
    CameraView& photoCamera = AddCamera(Color{0, 0, 0.5f, 1});
    photoCamera.target = photo;
    AddCamera(Color{0, 1, 0, 1});
    CameraView& cover = AddCamera(Color{1, 0, 0, 1});
    cover.depth = 10;
    frame.coveredBelowDepth = 10;
    const Image image = RenderImage();
    EXPECT_EQ(renderer->LastStats().cameras, 2) << "the photo and the cover";
    EXPECT_EQ(Pixel(image, {kWidth * 0.5f, kHeight * 0.5f}), Color32(255, 0, 0, 255));
    EXPECT_EQ(photo->ReadPixels().At(8, 8), Color32(0, 0, 128, 255));
}

TEST_F(RenderTest, ACameraUnderOpaqueBandsDrawsAndCullsOnlyWhatTheyLeaveOpenAndTheSamePictureThere) {
    // A row of quads across the view, the outer ones wholly outside the middle third of the screen.
    const auto scene = [&](std::vector<ScreenCover> covers) {
        frame.Clear();
        AddCamera().depth = 0;
        for (const float x : {-6.0f, -2.0f, 0.0f, 2.0f, 6.0f})
            Add(MakeBox(), MakeMaterial("Diffuse", Color{0.5f + 0.05f * x, 0.5f, 0.3f, 1}),
                At({x, 0.2f, 10}, Vec3(1.4f), {10, 20 * x, 0}));
        frame.covers = std::move(covers);
        return RenderImage();
    };
    const Image uncovered = scene({});
    ASSERT_EQ(renderer->LastStats().drawCalls, 5);
    const float third = kWidth / 3.0f;
    const ScreenCover left{.depth = 100, .pixels = {-10, -10, third + 10, kHeight + 20}};
    const ScreenCover right{.depth = 100, .pixels = {2 * third, -10, third + 10, kHeight + 20}};
    const struct {
        const char* what;
        std::vector<ScreenCover> covers;
        int cameras, drawCalls;
    } cases[] = {
        {"bands at both sides", {left, right}, 1, 3},
        {"one band short of the top",
         {left, {.depth = 100, .pixels = {2 * third, -10, third + 10, kHeight - 20}}},
         1,
         4},
        {"bands drawn before the camera",
         {{.depth = -1, .pixels = left.pixels}, {.depth = -1, .pixels = right.pixels}},
         1,
         5},
        {"bands that meet", {left, {.depth = 100, .pixels = {third - 5, -10, 2 * third + 20, kHeight + 20}}}, 0, 0},
    };
    for (const auto& c : cases) {
        const Image image = scene(c.covers);
        EXPECT_EQ(renderer->LastStats().cameras, c.cameras) << c.what;
        EXPECT_EQ(renderer->LastStats().drawCalls, c.drawCalls) << c.what;
    }
    // What the bands leave open is drawn exactly as without them.
    const Image open = scene({left, right});
    int differ = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = int(third) + 2; x < int(2 * third) - 1; ++x) differ += open.At(x, y) != uncovered.At(x, y);
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(RenderTest, PicturesThatOneChannelSaysDrawAsInFourWhateverTheyHeldBefore) {
    // Each picture blended over a red background, as the interface draws; some go up one channel wide.
    const Color32 background(255, 0, 0, 255);
    const struct {
        const char* what;
        Color32 before, texel;
    } cases[] = {
        {"opaque grey", Color32(77, 77, 77, 255), Color32(77, 77, 77, 255)},
        {"white with alpha", Color32(255, 255, 255, 100), Color32(255, 255, 255, 100)},
        {"black with alpha", Color32(0, 0, 0, 160), Color32(0, 0, 0, 160)},
        {"colour", Color32(200, 100, 50, 255), Color32(200, 100, 50, 255)},
        {"grey painted in colour", Color32(90, 90, 90, 255), Color32(30, 200, 90, 200)},
        {"colour painted white with alpha", Color32(30, 200, 90, 200), Color32(255, 255, 255, 40)},
    };
    for (const auto& c : cases) {
        frame.Clear();
        AddCamera(ToColor(background));
        auto picture = std::make_shared<Texture>(2, 2, c.before);
        picture->SetFilter(FilterMode::Point);
        auto material = MakeMaterial("UI", Color{});
        material->SetTexture("_MainTex", picture);
        Add(MakeQuad(), material, At({0, 0, 5}, Vec3(2)));
        RenderImage();
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, c.texel);
        }
        const Image image = RenderImage();
        const float a = float(c.texel.a) / 255;
        const auto blend = [&](int texel, int under) { return std::uint8_t(std::lround(texel * a + under * (1 - a))); };
        const Color32 expected(blend(c.texel.r, background.r), blend(c.texel.g, background.g),
                               blend(c.texel.b, background.b), 255);
        EXPECT_LE(ColorDistance(PixelAt(image, {0, 0, 5}), expected), 1) << c.what;
    }
}

TEST_F(RenderTest, AGlyphPageShowsTheBlocksWrittenAfterItWasFirstDrawnAndNoneOnceCleared) {
    AddCamera(Color{0, 0, 1, 1});
    auto page = std::make_shared<AlphaTexture>(4, 4);
    page->SetFilter(FilterMode::Point);
    auto material = MakeMaterial("UI", Color{});
    material->SetTexture("_MainTex", page);
    Add(MakeQuad(), material, At({0, 0, 5}, Vec3(2)));
    const Color32 white(255, 255, 255, 255), blue(0, 0, 255, 255);
    const auto whiteQuarters = [&] {
        const Image image = RenderImage();
        int count = 0;
        for (const Vec3 at : {Vec3(-0.5f, -0.5f, 5), Vec3(0.5f, -0.5f, 5), Vec3(-0.5f, 0.5f, 5), Vec3(0.5f, 0.5f, 5)})
            count += PixelAt(image, at) == white ? 1 : PixelAt(image, at) == blue ? 0 : 100;
        return count;
    };
    EXPECT_EQ(whiteQuarters(), 0) << "empty";
    // A corner written after the page went up, half over the page's edge; then the whole page.
    page->SetBlock(2, 2, 3, std::vector<std::uint8_t>(6, 255));
    EXPECT_EQ(whiteQuarters(), 1);
    EXPECT_EQ(page->At(3, 3), 255);
    page->SetBlock(0, 0, 4, std::vector<std::uint8_t>(16, 255));
    EXPECT_EQ(whiteQuarters(), 4);
    page->Clear();
    EXPECT_EQ(whiteQuarters(), 0) << "cleared";
}

TEST_F(RenderTest, ScreenReadBackAndPngKeepTopAndBottom) {
    AddCamera();
    // Up and to the left of the view.
    Add(MakeQuad(), MakeMaterial("Unlit", kRed), At({-3, 1.5f, 5}, Vec3(1)));
    const Image image = RenderImage();
    const Vec3 onScreen = frame.cameras[0].WorldToScreenPoint({-3, 1.5f, 5}, renderer->ScreenSize());
    ASSERT_LT(onScreen.x, kWidth / 2);
    ASSERT_GT(onScreen.y, kHeight / 2);
    EXPECT_EQ(Pixel(image, Vec2(onScreen)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(image, {kWidth - onScreen.x, kHeight - onScreen.y}), kBlack);
    const TempDir folder;
    image.SavePng(folder.Path() / "shot.png");
    const auto loaded = Image::Load(folder.Path() / "shot.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Pixel(*loaded, Vec2(onScreen)), Color32(255, 0, 0, 255));
}

TEST_F(RenderTest, RaysThroughScreenPointsHitWhatIsDrawnThere) {
    CameraView& camera = AddCamera();
    camera.position = {5, 3, -4};
    camera.rotation = Euler({10, -25, 5});
    const Vec3 target = camera.position + camera.rotation * Vec3(0.8f, 0.4f, 12);
    Add(MakeBox(), MakeMaterial("Unlit", kGreen), At(target, Vec3(0.6f)));
    const Image image = RenderImage();
    const Vec3 onScreen = camera.WorldToScreenPoint(target, renderer->ScreenSize());
    EXPECT_EQ(Pixel(image, Vec2(onScreen)), Color32(0, 255, 0, 255));
    const Ray ray = camera.ScreenPointToRay(Vec2(onScreen), renderer->ScreenSize());
    const Vec3 closest = ray.At(glm::dot(target - ray.origin, ray.direction));
    EXPECT_LT(glm::distance(closest, target), 0.01f);
}

TEST_F(RenderTest, NarrowScopeAndNearBulletCameraShowNoDepthFighting) {
    struct Case {
        float fieldOfView, nearPlane, distance, gap;
    };
    for (const Case& c : {Case{1.6f, 0.3f, 950, 0.05f}, Case{40, 0.01f, 300, 0.05f}}) {
        frame.Clear();
        CameraView& camera = AddCamera();
        camera.fieldOfView = c.fieldOfView;
        camera.nearPlane = c.nearPlane;
        camera.farPlane = 1000;
        const float size = 2 * c.distance * std::tan(c.fieldOfView * kDegToRad);
        Add(MakeQuad(), MakeMaterial("Unlit", kBlue), At({0, 0, c.distance}, Vec3(size)));
        Add(MakeQuad(), MakeMaterial("Unlit", kRed), At({0, 0, c.distance - c.gap}, Vec3(size * 0.5f), {0, 0, 30}));
        const Image image = RenderImage();
        int wrong = 0;
        for (int y = kHeight / 2 - 10; y < kHeight / 2 + 10; ++y) {
            for (int x = kWidth / 2 - 10; x < kWidth / 2 + 10; ++x) wrong += image.At(x, y) != Color32(255, 0, 0, 255);
        }
        EXPECT_EQ(wrong, 0) << "field of view " << c.fieldOfView << " near " << c.nearPlane;
    }
}

TEST_F(RenderTest, SkinnedDrawsFollowTheirBones) {
    AddCamera();
    auto mesh = MakeQuad();
    mesh->SetSkin(std::vector<glm::u8vec4>(4, glm::u8vec4(1, 0, 0, 0)), std::vector<Vec4>(4, Vec4(1, 0, 0, 0)));
    const Mat4 bones[] = {Mat4(1), Trs({2, 0, 0}, kNoRotation)};
    DrawItem& item = Add(mesh, MakeMaterial("Unlit", kGreen), At({0, 0, 6}, Vec3(1)));
    item.bones = bones;
    item.bounds = Bounds{{-1, -1, 5}, {3, 1, 7}};
    const Image image = RenderImage();
    EXPECT_EQ(PixelAt(image, {2, 0, 6}), Color32(0, 255, 0, 255));
    EXPECT_EQ(PixelAt(image, {0, 0, 6}), kBlack);

    // Held on the GPU alone (a dressed person's merged mesh), it is still drawn skinned, frame after frame.
    mesh->KeepOnGpuOnly();
    mesh->SetPositions(mesh->Positions());
    for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
        const Image again = RenderImage();
        EXPECT_EQ(mesh->VertexCount(), 0);
        EXPECT_TRUE(mesh->IsSkinned());
        EXPECT_EQ(PixelAt(again, {2, 0, 6}), Color32(0, 255, 0, 255)) << frameNumber;
        EXPECT_EQ(PixelAt(again, {0, 0, 6}), kBlack) << frameNumber;
    }
}

TEST_F(RenderTest, StaticBatchDrawsTheSamePictureInFewerCalls) {
    CameraView& camera = AddCamera(Color{0.3f, 0.3f, 0.3f, 1});
    camera.clear = ClearMode::Skybox;
    camera.position = {4, 0, 0};  // the boxes all lie in one ground cell
    const auto brick = MakeMaterial("Diffuse", Color::Hex(0xB0664A));
    const auto stone = MakeMaterial("Diffuse", Color::Hex(0x9A9A90));
    // A material of its own that is like another (each block of the city brings its own) joins its batch.
    const auto alikeBrick = MakeMaterial("Diffuse", Color::Hex(0xB0664A));
    for (int i = 0; i < 12; ++i) {
        Add(MakeBox({1, 1 + float(i % 3), 1}), i % 2 ? (i % 4 == 1 ? brick : alikeBrick) : stone,
            At({float(i % 4) * 1.6f + 1.6f, -1, 6 + float(i / 4) * 2}, Vec3(1), {0, float(i) * 17, 0}));
    }
    const Image separate = RenderImage();
    const int separateCalls = renderer->LastStats().drawCalls;
    const StaticBatch batch = StaticBatch::Build(frame.items);
    frame.items = batch.Items();
    const Image batched = RenderImage();
    EXPECT_EQ(separateCalls, 12 + 1);
    EXPECT_EQ(renderer->LastStats().drawCalls, 2 + 1);
    int different = 0;
    for (size_t i = 0; i < separate.pixels.size(); ++i)
        different += ColorDistance(separate.pixels[i], batched.pixels[i]) > 2;
    EXPECT_LT(different, 10);
}

TEST_F(RenderTest, AStripOverManyCellsIsCulledWithTheCellsItCrosses) {
    AddCamera();
    const auto grey = MakeMaterial("Diffuse", Color::Hex(0x9A9A90));
    // A kerb of quads along x over ten cells of 10 m, with a bench in the cells at x 0-10 and 50-60.
    auto strip = std::make_shared<Mesh>();
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
    for (int i = 0; i < 20; ++i) {
        const auto base = uint32_t(positions.size());
        const float x = float(i) * 5;
        positions.insert(positions.end(), {{x, 0, 0}, {x, 0, 1}, {x + 4, 0, 1}, {x + 4, 0, 0}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    strip->SetPositions(positions);
    strip->SetSubmeshCount(1);
    strip->SetIndices(0, indices);
    Add(strip, grey, Mat4(1));
    Add(MakeBox(), grey, At({5, 0, 5}, Vec3(1)));
    Add(MakeBox(), grey, At({55, 0, 5}, Vec3(1)));
    const StaticBatch batch = StaticBatch::Build(frame.items, 10, 0);
    // The strip's pieces join the benches' cells; the other eight cells go together in one draw.
    ASSERT_EQ(batch.Items().size(), 3u);
    int triangles = 0;
    std::vector<float> widths;
    for (const DrawItem& item : batch.Items()) {
        triangles += item.mesh->TriangleCount();
        widths.push_back(item.mesh->GetBounds().Size().x);
    }
    EXPECT_EQ(triangles, 40 + 2 * 12);
    std::sort(widths.begin(), widths.end());
    EXPECT_LT(widths[1], 10.5f) << "a bench's cell holds only its own piece of the strip";
    EXPECT_GT(widths[2], 80.0f);
}

TEST_F(RenderTest, LightCellsOfAMaterialDrawTogetherAndHeavyOnesApart) {
    AddCamera();
    const auto tiles = MakeMaterial("Diffuse", Color::Hex(0x9A9A90));
    const auto walls = MakeMaterial("Diffuse", Color::Hex(0xB0664A));
    // Ground tiles of a few triangles in each of nine cells of 10 m along x, and a detailed wall in two of them.
    for (int cell = 0; cell < 9; ++cell) Add(MakeQuad(), tiles, At({float(cell) * 10 + 5, 0, 5}, Vec3(4)));
    for (const float x : {5.0f, 45.0f}) Add(MakeDetailedBox(12, 12), walls, At({x, 0, 8}, Vec3(4)));
    const StaticBatch batch = StaticBatch::Build(frame.items, 10, 1000);
    std::map<const Material*, int> draws;
    int triangles = 0;
    for (const DrawItem& item : batch.Items()) {
        draws[item.material] += 1;
        triangles += item.mesh->TriangleCount();
    }
    EXPECT_EQ(draws[tiles.get()], 3) << "in blocks of three cells on a side";
    EXPECT_EQ(draws[walls.get()], 2) << "each in its own cell";
    EXPECT_EQ(triangles, 9 * 2 + 2 * 6 * 12 * 12 * 2);
}

TEST_F(RenderTest, SmallDrawsTakeTheirCoarserMeshesAndTheNarrowViewTheFullOne) {
    CameraView& camera = AddCamera();
    const auto fine = MakeDetailedBox(12, 12);
    const auto coarse = std::make_shared<Mesh>(fine->Simplified(0.2f, 0.01f));
    const auto middle = std::make_shared<Mesh>(fine->Simplified(0.5f, 0.01f));
    ASSERT_LT(coarse->TriangleCount(), fine->TriangleCount() / 4);
    ASSERT_LT(coarse->TriangleCount(), middle->TriangleCount());
    ASSERT_LT(middle->TriangleCount(), fine->TriangleCount());
    EXPECT_GT(coarse->TriangleCount(), 0);
    DrawItem& item = Add(fine, MakeMaterial("Unlit", kGreen), At({0, 0, 40}));
    item.coarse = coarse.get();
    item.coarseBelow = 0.1f;
    item.middle = middle.get();
    item.middleBelow = 0.3f;
    struct Case {
        float z, fieldOfView;
        int triangles;
    };
    // The unit box's bounds cover 0.37 of the wide view's height at 4 m, 0.19 at 8 m and 0.04 at 40 m.
    for (const Case& view : {Case{4, 60, fine->TriangleCount()}, Case{8, 60, middle->TriangleCount()},
                             Case{40, 60, coarse->TriangleCount()}, Case{40, 2, fine->TriangleCount()}}) {
        item.world = At({0, 0, view.z});
        camera.fieldOfView = view.fieldOfView;
        const Image image = RenderImage();
        EXPECT_EQ(renderer->LastStats().triangles, view.triangles) << view.z << " m at " << view.fieldOfView;
        // The coarse box still covers the middle of the view.
        EXPECT_EQ(image.At(image.width / 2, image.height / 2), Color32(0, 255, 0, 255));
    }
    // A draw whose culling box holds much more than it shows (a posed person's) is judged by its own size.
    item.world = At({0, 0, 40});
    camera.fieldOfView = 60;
    item.bounds = Bounds{{-20, -20, 20}, {20, 20, 60}};
    RenderImage();
    EXPECT_EQ(renderer->LastStats().triangles, fine->TriangleCount());
    item.sizeBounds = Bounds{{-0.5f, -0.5f, 39.5f}, {0.5f, 0.5f, 40.5f}};
    RenderImage();
    EXPECT_EQ(renderer->LastStats().triangles, coarse->TriangleCount());
}

// Street furniture is painted by its vertices, so its batches get a far copy; a picture would be dragged by the
// collapse, so a textured batch keeps its whole.
TEST_F(RenderTest, VertexPaintedBatchesDrawAFarCopyOnlyWhereItIsSmallInTheView) {
    CameraView& camera = AddCamera();
    const auto painted = MakeMaterial("Diffuse", Color::Hex(0x8A5A36));
    const auto pictured = MakeMaterial("Diffuse", Color::Hex(0x8A5A36));
    pictured->SetTexture("_MainTex", std::make_shared<Texture>(2, 2, Color32(200, 200, 200, 255)));
    // Two detailed boxes in one ground cell of each material, side by side.
    for (const float x : {2.0f, 8.0f}) {
        Add(MakeDetailedBox(12, 12), painted, At({x, 0, 0}, Vec3(2)));
        Add(MakeDetailedBox(12, 12), pictured, At({x, 0, 100}, Vec3(2)));
    }
    const StaticBatch batch = StaticBatch::Build(frame.items, 80);
    ASSERT_EQ(batch.Items().size(), 2u);
    const DrawItem& near = batch.Items()[0].material == painted.get() ? batch.Items()[0] : batch.Items()[1];
    const DrawItem& textured = &near == &batch.Items()[0] ? batch.Items()[1] : batch.Items()[0];
    EXPECT_TRUE(textured.copies.empty());
    ASSERT_FALSE(near.copies.empty());
    const int whole = near.mesh->TriangleCount(), far = near.copies.back().mesh->TriangleCount();
    EXPECT_LE(far, whole / 20) << "flat faces collapse to a few triangles";
    EXPECT_GE(far, 2 * 12);

    // Near, far enough in the wide view, and as far through a scope.
    struct Case {
        float distance, fieldOfView;
        int triangles;
    };
    for (const Case& view : {Case{4, 60, whole}, Case{16, 60, far}, Case{16, 2, whole}}) {
        // Looking at the edge of one box, the other in the wide view beside it.
        camera.position = {9, 0, -view.distance};
        camera.fieldOfView = view.fieldOfView;
        frame.items = {near};
        const Image image = RenderImage();
        EXPECT_EQ(renderer->LastStats().triangles, view.triangles) << view.distance << " m at " << view.fieldOfView;
        // The far copy covers what the whole does.
        frame.items[0].copies = {};
        const Image reference = RenderImage();
        int covered = 0, differ = 0;
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            covered += reference.pixels[i] != ToColor32(camera.background);
            differ += ColorDistance(reference.pixels[i], image.pixels[i]) > 8;
        }
        EXPECT_GT(covered, 500);
        EXPECT_LT(differ, covered / 50) << differ << " of " << covered << " pixels differ";
    }
}

// A copy is chosen by how many pixels its straying spans where the item comes nearest in view: nearer, narrower
// and sharper views take finer ones, and so does a camera that stands inside the bounds.
TEST_F(RenderTest, CoarserCopiesAreChosenByThePixelsTheyStrayByInView) {
    CameraView& camera = AddCamera();
    const auto whole = MakeDetailedBox(12, 12, Vec3(4));
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<CoarserCopy> copies;
    for (const auto& [share, strays] : {std::pair{0.6f, 0.04f}, std::pair{0.3f, 0.15f}, std::pair{0.1f, 0.5f}}) {
        meshes.push_back(std::make_shared<Mesh>(whole->Simplified(share, 1)));
        copies.push_back({meshes.back().get(), strays});
    }
    ASSERT_LT(copies[2].mesh->TriangleCount(), copies[1].mesh->TriangleCount());
    ASSERT_LT(copies[1].mesh->TriangleCount(), copies[0].mesh->TriangleCount());
    DrawItem& item = Add(whole, MakeMaterial("Unlit", kGreen), Mat4(1));
    item.copies = copies;
    struct Case {
        Vec3 at;
        float fieldOfView, viewportHeight;
        int triangles;
        float length = 1;
    };
    // At 180 lines and 60 degrees a pixel spans 6.4 mm a metre of depth, and a copy may stray by two of them; the
    // box's near face stands 2 m before its middle.
    const int all = whole->TriangleCount(), fine = copies[0].mesh->TriangleCount(),
              middle = copies[1].mesh->TriangleCount(), coarse = copies[2].mesh->TriangleCount();
    for (const Case& view : {
             Case{{0, 0, 4}, 60, 1, all},           // 2 m: 1.3 cm a pixel
             Case{{0, 0, 9}, 60, 1, fine},          // 7 m: 4.5 cm
             Case{{0, 0, 32}, 60, 1, middle},       // 30 m: 19 cm
             Case{{0, 0, 82}, 60, 1, coarse},       // 80 m: 51 cm
             Case{{0, 0, 82}, 2, 1, all},           // through a scope: 1.6 cm
             Case{{0, 0, 32}, 60, 0.25f, coarse},   // at a quarter of the lines: 77 cm
             Case{{0, 0, 1}, 60, 1, all},           // from inside
             Case{{70, 0, 60}, 60, 1, coarse, 40},  // a long wall far aside, passing the camera: seen from 66 m
         }) {
        item.world = At(view.at, Vec3(1, 1, view.length));
        camera.fieldOfView = view.fieldOfView;
        camera.viewport = Rect{0, 0, 1, view.viewportHeight};
        RenderImage();
        EXPECT_EQ(renderer->LastStats().triangles, view.triangles)
            << view.at.x << ", " << view.at.z << " at " << view.fieldOfView << " degrees";
    }
}

// A batch ordered by sides leaves out the triangles at the ends of its draw whose backs the camera sees: the picture
// stays the same, since culling would have dropped them.
TEST_F(RenderTest, ABatchOrderedBySidesLeavesOutWhatFacesAwayAndLooksTheSame) {
    CameraView& camera = AddCamera();
    const auto grey = MakeMaterial("Diffuse", Color::Hex(0x9A9A90));
    for (const float x : {0.0f, 3.0f}) Add(MakeBox(), grey, At({x, 0, 0}));
    const StaticBatch plain = StaticBatch::Build(frame.items);
    const StaticBatch sorted =
        StaticBatch::Build(frame.items, StaticBatch::kDefaultCellSize, StaticBatch::kLightTriangles, 0, true);
    ASSERT_EQ(sorted.Items().size(), 1u);
    ASSERT_NE(sorted.Items()[0].sides, nullptr);
    struct Case {
        Vec3 eye;
        bool orthographic;
        int triangles;
    };
    // Each box has two triangles facing each way; seen from among them the runs go +x, +z, down, the rest (up), -x
    // and -z.
    for (const Case& view : {
             Case{{-5, 3, -6}, false, 12},     // up, -x and -z
             Case{{8, 3, 6}, false, 16},       // +x, +z, down (between the two) and up
             Case{{8, 3, -6}, false, 24},      // each end of the order has a face toward it
             Case{{1.5f, 3, 6}, false, 16},    // between the boxes: all but the far +x, the near -x and -z
             Case{{1.5f, -3, -6}, false, 22},  // below: all but the far box's +x
             Case{{-5, 3, -6}, true, 24},      // a parallel view
         }) {
        camera.position = view.eye;
        camera.rotation = LookRotation(Vec3(1.5f, 0, 0) - view.eye, Vec3(0, 1, 0));
        camera.orthographic = view.orthographic;
        frame.items = plain.Items();
        const Image whole = RenderImage();
        EXPECT_EQ(renderer->LastStats().triangles, 24);
        frame.items = sorted.Items();
        const Image image = RenderImage();
        EXPECT_EQ(renderer->LastStats().triangles, view.triangles)
            << view.eye.x << ", " << view.eye.y << ", " << view.eye.z;
        EXPECT_EQ(image.pixels, whole.pixels);
    }
}

TEST_F(RenderTest, FarCopiesCoverThePixelsTheWholeCovers) {
    AddCamera();
    const auto green = MakeMaterial("Unlit", kGreen);
    // A head on a sleeve, some 80 pixels tall: about the size at which people turn to their far copy.
    const auto head = MakeSphere(24, 48, 0.5f), sleeve = MakeSleeve(20, 24);
    const Mat4 headAt = At({0, 0.6f, 4}), sleeveAt = At({0, -1, 4}, Vec3(3, 1.2f, 3));
    const auto coverage = [&](const Mesh& a, const Mesh& b) {
        frame.items.clear();
        Add(std::make_shared<Mesh>(a), green, headAt);
        Add(std::make_shared<Mesh>(b), green, sleeveAt);
        const Image image = RenderImage();
        std::vector<bool> covered;
        for (const Color32 pixel : image.pixels) covered.push_back(pixel.g > 128);
        return std::pair(covered, renderer->LastStats().triangles);
    };
    const auto [whole, wholeTriangles] = coverage(*head, *sleeve);
    const auto [far, farTriangles] = coverage(head->Simplified(0.2f, 0.02f), sleeve->Simplified(0.2f, 0.02f));
    EXPECT_LE(farTriangles, wholeTriangles / 4);
    int covered = 0, differ = 0;
    for (size_t i = 0; i < whole.size(); ++i) covered += whole[i], differ += whole[i] != far[i];
    EXPECT_GT(covered, 2000);
    EXPECT_LT(differ, covered / 50) << differ << " of " << covered << " pixels differ";
}

TEST_F(RenderTest, ParticlesFaceTheCameraUntilTheyDie) {
    CameraView& camera = AddCamera();
    camera.rotation = Euler({0, 90, 0});  // looking along +x
    ParticleBuffer buffer;
    buffer.Emit(
        {.position = {5, 0, 0}, .startSize = 1, .endSize = 1, .startColor = kRed, .endColor = kRed, .lifetime = 1});
    const auto material = MakeMaterial("Particles", Color{});
    keep.push_back(material);
    frame.particles.push_back({.buffer = &buffer, .material = material.get()});
    EXPECT_EQ(PixelAt(RenderImage(), {5, 0, 0}), Color32(255, 0, 0, 255));
    buffer.Step(1.1f);
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_EQ(PixelAt(RenderImage(), {5, 0, 0}), kBlack);
}

TEST_F(RenderTest, ScanHighlightShowsThroughWallsThatHideOtherDraws) {
    AddCamera();
    Add(MakeBox({6, 4, 0.3f}), MakeMaterial("Diffuse", Color::Hex(0x808080)), At({0, 0, 5}));
    Add(MakeBox(), MakeMaterial("Diffuse", kGreen), At({-1.2f, 0, 9}));
    auto scan = std::make_shared<Material>("Fenra/Scan");
    scan->SetColor("_RimColor", kRed);
    Add(MakeBox(), scan, At({1.2f, 0, 9}));
    const Image image = RenderImage();
    Save(image, "scan");
    const Color32 hidden = PixelAt(image, {-1.2f, 0, 9});
    const Color32 seen = PixelAt(image, {1.2f, 0, 9});
    EXPECT_LT(int(hidden.g) - int(hidden.r), 10) << "the green box stays behind the wall";
    EXPECT_GT(int(seen.r), int(hidden.r) + 60) << "the highlight shows through";
}

TEST_F(RenderTest, ResourcesOutliveTheirWindowAndDrawInTheNextOne) {
    AddCamera();
    const auto texture = std::make_shared<Texture>(2, 2, Color32(0, 255, 0, 255));
    const auto material = MakeMaterial("Unlit", Color{});
    material->SetTexture("_MainTex", texture);
    Add(MakeQuad(), material, At({0, 0, 4}));
    EXPECT_EQ(PixelAt(RenderImage(), {0, 0, 4}), Color32(0, 255, 0, 255));
    renderer.reset();
    window.reset();
    window = std::make_unique<Window>(WindowSettings{.width = kWidth, .height = kHeight, .vsync = false});
    renderer = std::make_unique<Renderer>(*window);
    texture->SetPixel(0, 0, Color32(255, 0, 0, 255));
    texture->SetFilter(FilterMode::Point);
    const Image image = RenderImage();
    EXPECT_EQ(PixelAt(image, {0.2f, 0.2f, 4}), Color32(0, 255, 0, 255));
    EXPECT_EQ(PixelAt(image, {-0.2f, -0.2f, 4}), Color32(255, 0, 0, 255));
}

TEST_F(RenderTest, PicturesFromFilesAndBatchesAreHeldOnTheGpuAloneAndComeBackForTheNextWindow) {
    AddCamera();
    const TempDir folder;
    Image picture(2, 2, Color32(0, 0, 255, 255));
    picture.At(0, 0) = Color32(255, 0, 0, 255);
    picture.SavePng(folder.Path() / "picture.png");
    const auto texture = Texture::Load(folder.Path() / "picture.png");
    ASSERT_TRUE(texture);
    texture->SetFilter(FilterMode::Point);
    const auto material = MakeMaterial("Unlit", Color{});
    material->SetTexture("_MainTex", texture);
    Add(MakeQuad(), material, At({0.6f, 0, 4}));
    Add(MakeQuad(), material, At({1.8f, 0, 4}));
    const StaticBatch batch = StaticBatch::Build(frame.items);
    frame.items = batch.Items();
    ASSERT_EQ(frame.items.size(), 1u);
    const Mesh& joined = *frame.items[0].mesh;
    const auto drawn = [&] {
        const Image image = RenderImage();
        EXPECT_EQ(PixelAt(image, {0.4f, -0.2f, 4}), Color32(255, 0, 0, 255));
        EXPECT_EQ(PixelAt(image, {2.0f, 0.2f, 4}), Color32(0, 0, 255, 255));
        EXPECT_EQ(renderer->LastStats().triangles, 4);
    };
    EXPECT_TRUE(texture->HoldsPixels());
    drawn();
    // Once drawn, neither holds its lists on the CPU; the picture reads its file again when asked.
    EXPECT_FALSE(texture->HoldsPixels());
    // Asking whether it covers what lies below reads the file for the answer and lets the pixels go again.
    EXPECT_TRUE(texture->IsOpaque({0, 0, 1, 1}));
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(joined.VertexCount(), 0);
    EXPECT_EQ(joined.TriangleCount(), 4);
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_FALSE(batch.Lost());

    // A new window: the picture comes back from its file; the batch is lost and built again from its sources.
    renderer.reset();
    window.reset();
    window = std::make_unique<Window>(WindowSettings{.width = kWidth, .height = kHeight, .vsync = false});
    renderer = std::make_unique<Renderer>(*window);
    EXPECT_TRUE(batch.Lost());
    frame.items.clear();
    Add(MakeQuad(), material, At({0.6f, 0, 4}));
    Add(MakeQuad(), material, At({1.8f, 0, 4}));
    const StaticBatch again = StaticBatch::Build(frame.items);
    frame.items = again.Items();
    drawn();
}

TEST_F(RenderTest, PicturesPastTheReadAheadBudgetWaitToBeReadAndPackedOnesLetTheirPixelsGo) {
    const TempDir folder;
    // Four large pictures loaded together: more than loading reads ahead at once.
    std::vector<std::shared_ptr<Texture>> large;
    for (int i = 0; i < 4; ++i) {
        const auto file = folder.Path() / ("large" + std::to_string(i) + ".png");
        Image(2048, 2048, Color32(uint8_t(60 * i), 200, 0, 255)).SavePng(file);
        large.push_back(Texture::Load(file));
        ASSERT_TRUE(large.back());
    }
    EXPECT_TRUE(large[0]->HoldsPixels());
    EXPECT_FALSE(large[3]->HoldsPixels()) << "read when something draws with it";
    AddCamera();
    auto material = MakeMaterial("Unlit", Color{});
    material->SetTexture("_MainTex", large[3]);
    Add(MakeQuad(), material, At({0, 0, 4}));
    EXPECT_EQ(PixelAt(RenderImage(), {0, 0, 4}), Color32(180, 200, 0, 255));

    // Pictures packed into an atlas are drawn from it; their files give their pixels again when asked.
    std::vector<std::shared_ptr<Texture>> parts;
    for (const Color32 colour : {Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)}) {
        const auto file = folder.Path() / ("part" + std::to_string(parts.size()) + ".png");
        Image(4, 4, colour).SavePng(file);
        parts.push_back(Texture::Load(file));
    }
    const auto atlas = std::make_shared<Texture>(1, 1);
    const std::vector<Rect> rects = atlas->PackTextures(parts, 0, 64);
    const auto centre = [&](std::size_t i) {
        return Vec2(rects[i].x + rects[i].width / 2, rects[i].y + rects[i].height / 2);
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_FALSE(parts[i]->HoldsPixels()) << i;
        EXPECT_EQ(atlas->Sample(centre(i)), parts[i]->Sample({0.5f, 0.5f})) << i;
    }

    // Once drawn, the atlas of pictures of files lets go of its pixels too, and packs them again when asked, or
    // for a new window; written in code, it keeps them.
    frame.items.clear();
    material->SetTexture("_MainTex", atlas);
    atlas->SetFilter(FilterMode::Point);
    Add(MakeQuad(), material, At({0, 0, 4}));
    const Image drawn = RenderImage();
    EXPECT_FALSE(atlas->HoldsPixels());
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(atlas->Sample(centre(i)), parts[i]->Sample({0.5f, 0.5f})) << i;
    renderer.reset();
    window.reset();
    window = std::make_unique<Window>(WindowSettings{.width = kWidth, .height = kHeight, .vsync = false});
    renderer = std::make_unique<Renderer>(*window);
    EXPECT_EQ(RenderImage().pixels, drawn.pixels);
    atlas->SetPixel(0, 0, Color32(9, 9, 9, 255));
    RenderImage();
    EXPECT_TRUE(atlas->HoldsPixels());
    EXPECT_EQ(atlas->GetPixel(0, 0), Color32(9, 9, 9, 255));
}

TEST_F(RenderTest, ResizedWindowDrawsAtItsNewSize) {
    glm::ivec2 reported{};
    window->SetResizeHandler([&](glm::ivec2 size) { reported = size; });
    window->SetSize({200, 120});
    EXPECT_EQ(reported, glm::ivec2(200, 120));
    AddCamera(Color{0, 0, 1, 1});
    const Image image = RenderImage();
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 120);
    EXPECT_EQ(image.At(199, 119), Color32(0, 0, 255, 255));
}

TEST_F(RenderTest, EveryShippedShaderCompilesAndBrokenOnesNameTheirFileAndLine) {
    for (const std::string& name : ShaderLibrary::Instance().Names()) {
        const auto shader = Shader::Find(name);
        ASSERT_TRUE(shader) << name;
        for (const auto variant : {Shader::kPlain, Shader::kSkinned, Shader::kUntextured, Shader::kSkinnedUntextured}) {
            EXPECT_EQ(shader->Compile(variant), "") << name;
        }
    }
    EXPECT_GE(ShaderLibrary::Instance().Names().size(), 13u);

    const TempDir folder;
    std::filesystem::copy(ShaderFolder() / "Include", folder.Path() / "Include");
    WriteFile(folder.Path() / "Broken.glsl",
              "#include \"Include/Common.glsl\"\n#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n"
              "#endif\n#ifdef FRAGMENT\nvoid main() {\n    fragColor = vec4(nothing);\n}\n#endif\n");
    ShaderLibrary::Instance().SetFolder(folder.Path());
    const auto broken = Shader::Find("Broken");
    ASSERT_TRUE(broken);
    const std::string error = broken->Compile(Shader::kPlain);
    EXPECT_NE(error.find("Broken.glsl:7"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(Window, WithoutAUsableDriverFailsWithOneLine) {
    // SDL keeps the driver it started with, so the unknown one is tried in a process that started none.
    InAFreshProcess([] {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        try {
            Window window;
            ADD_FAILURE() << "a window opened";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_FALSE(message.empty());
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    });
}
