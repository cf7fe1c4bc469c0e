#include <gtest/gtest.h>

#include <map>

#include "BlockPreview.h"
#include "RenderFixture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

const std::filesystem::path kBaked = BAKED_CITY_DIR;

/// What any one view of the city may cost.
constexpr int kMostTriangles = 100000;
constexpr int kMostDraws = 150;

/// A mission's blocks drawn together under the late-afternoon light, as the player sees them.
class CityView : public RenderTest {
protected:
    void Load(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            blocks.push_back(BlockPreview::Load(kBaked, name));
            BlockPreview& block = blocks.back();
            const int index = block.lightmap ? int(frame.environment.lightmaps.size()) : -1;
            if (block.lightmap) frame.environment.lightmaps.push_back({.color = block.lightmap});
            block.Submit(frame, index);
        }
        frame.environment.fog = {.enabled = true, .color = Color::Hex(0xC9D3DC), .start = 80, .end = 900};
        frame.environment.sky.cloudCount = 6;
    }

    Image View(Vec3 eye, Vec3 target, float fieldOfView, const std::string& name) {
        window->SetSize({800, 480});
        frame.cameras.clear();
        CameraView& camera = AddCamera();
        camera.clear = ClearMode::Skybox;
        camera.position = eye;
        camera.rotation = LookRotation(glm::normalize(target - eye));
        camera.fieldOfView = fieldOfView;
        camera.farPlane = 2500;
        const Image image = RenderImage();
        Save(image, name);
        return image;
    }

    Vec3 Point(const std::string& block, const std::string& point) const {
        for (const BlockPreview& preview : blocks) {
            for (const BlockPreview::Node& node : preview.nodes) {
                if (node.parent == "points" && node.name == point && preview.nodes[0].name == block)
                    return node.position;
            }
        }
        ADD_FAILURE() << "no point " << block << "." << point;
        return {};
    }

    std::vector<BlockPreview> blocks;
};

}  // namespace

TEST_F(CityView, FirstMissionRooftopSeesItsTargetWithinTheBudget) {
    Load({"b03", "c01", "c03_out", "c01_out"});
    const Vec3 eye = Point("b03", "roof_lookout");
    EXPECT_NEAR(eye.x, 20.9f, 0.01f);
    EXPECT_NEAR(eye.y, 9.6f, 0.01f);
    EXPECT_NEAR(eye.z, 52.7f, 0.01f);
    const Vec3 target(50, 0.1f, 75);
    // The player's starting view: pitched 15 degrees down, turned 47 degrees.
    const Vec3 ahead = Euler({15, 47, 0}) * kForward;
    View(eye, eye + ahead, 60, "b03_rooftop_wide");
    const RenderStats wide = renderer->LastStats();
    std::printf("First mission, wide view: %d triangles in %d draws\n", wide.triangles, wide.drawCalls);
    EXPECT_LE(wide.drawCalls, kMostDraws);
    EXPECT_LE(wide.triangles, kMostTriangles);

    View(eye, target + Vec3(0, 1, 0), 10, "b03_scope_10");
    const Image close = View(eye, target + Vec3(0, 1, 0), 1.6f, "b03_scope_1_6");
    // Through the narrowest scope the target's spot is the market's cobbles, not sky or a wall in the way.
    const Color32 ground = close.At(close.width / 2, close.height / 4);
    EXPECT_GT(ColorDistance(ground, ToColor32(frame.environment.fog.color)), 20);
}

// The old town as the main screen's dusk scene shows it: its baked surfaces through the dusk shader with the
// pictures' dusk twins, and the street lamps switched on.
TEST_F(CityView, AtDuskTheStreetsLieInShadeAndTheLampsAndWindowsAreLit) {
    const Vec3 eye(20.9f, 9.6f, 52.7f);
    const Vec3 ahead = Euler({15, 47, 0}) * kForward;
    Load({"b03", "c01", "c03_out", "c01_out"});
    const Image day = View(eye, eye + ahead, 60, "b03_afternoon");

    blocks.clear();
    frame.items.clear();
    frame.environment.lightmaps.clear();
    std::map<const Material*, std::shared_ptr<Material>> dusk;
    for (const char* name : {"b03", "c01", "c03_out", "c01_out"}) {
        blocks.push_back(BlockPreview::Load(kBaked, name, {"lamps"}));
        for (BlockPreview::Part& part : blocks.back().parts) {
            for (auto& material : part.materials) {
                auto& copy = dusk[material.get()];
                if (!copy && material->GetShader()->Name().starts_with("Lightmapped")) {
                    copy = material->Clone();
                    ASSERT_TRUE(copy->SetShader("LightmappedDusk"));
                    // The facades and the tiles have dusk pictures, their lights on.
                    const auto twin = kBaked / "SceneMap" / ("city_" + material->name + "_dusk.png");
                    if (std::filesystem::exists(twin)) copy->SetTexture("_MainTex", Texture::Load(twin));
                    copy->SetVector("_DuskSunlit", {12, 26, 0.3f, 1.2f});
                }
                if (copy) material = copy;
            }
        }
        BlockPreview& block = blocks.back();
        const int index = block.lightmap ? int(frame.environment.lightmaps.size()) : -1;
        if (block.lightmap) frame.environment.lightmaps.push_back({.color = block.lightmap});
        block.Submit(frame, index);
    }
    frame.environment.light = {
        .direction = Normalized(Vec3(-0.8f, -0.25f, 0.55f)), .color = Color::Hex(0xFF9A5A), .intensity = 0.8f};
    frame.environment.ambientSky = Color::Hex(0x6A7AA0);
    frame.environment.ambientGround = Color::Hex(0x3E3438);
    frame.environment.fog = {.enabled = true, .color = Color::Hex(0x8E8496), .start = 60, .end = 700};
    frame.environment.sky = {.zenith = Color::Hex(0x2B3A66),
                             .horizon = Color::Hex(0xE89C70),
                             .ground = Color::Hex(0x3A3440),
                             .sunGlow = Color::Hex(0xFF9A5A),
                             .cloud = Color::Hex(0xF5B89A),
                             .cloudCount = 5};
    const Image evening = View(eye, eye + ahead, 60, "b03_dusk");
    View(eye, Vec3(50, 0.1f, 75), 12, "b03_dusk_scope");
    // Darker over all, and with warm lights of its own that the afternoon does not have.
    const auto brightness = [](const Image& image) {
        double sum = 0;
        int warm = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color32 c = image.At(x, y);
                sum += c.r + c.g + c.b;
                warm += c.r > 150 && c.r > c.b + 60;
            }
        }
        return std::pair(sum / (image.width * image.height * 3.0), warm);
    };
    const auto [dayLight, dayWarm] = brightness(day);
    const auto [duskLight, duskWarm] = brightness(evening);
    std::printf("afternoon: brightness %.0f, %d warm pixels; dusk: %.0f, %d\n", dayLight, dayWarm, duskLight, duskWarm);
    EXPECT_LT(duskLight, dayLight * 0.8);
    EXPECT_GT(duskWarm, 200);
}

struct BlockViewCase {
    const char* block;
    /// A shooting position of a mission in the block, the way its row turns it, and the view it starts with.
    const char* point;
    float facing, pitch;
    std::vector<const char*> loaded;
};

class PlayableBlockView : public CityView, public ::testing::WithParamInterface<BlockViewCase> {};

// From a shooting position of each playable block, as one of its missions starts the player there, over the
// blocks that mission loads.
TEST_P(PlayableBlockView, ShootingPositionViewIsWholeAndWithinTheBudget) {
    const BlockViewCase& view = GetParam();
    for (const char* name : view.loaded) Load({name});
    const Vec3 eye = Point(view.block, view.point);
    const Vec3 ahead = Euler({view.pitch, view.facing, 0}) * kForward;
    const std::string name = std::string(view.block) + "_" + view.point;
    const Image wide = View(eye, eye + ahead, 60, name + "_view");
    const RenderStats stats = renderer->LastStats();
    std::printf("%s.%s at (%.1f, %.1f, %.1f): %d triangles in %d draws\n", view.block, view.point, eye.x, eye.y, eye.z,
                stats.triangles, stats.drawCalls);
    EXPECT_LE(stats.drawCalls, kMostDraws);
    EXPECT_LE(stats.triangles, kMostTriangles);
    // The middle of the view is the city, not a wall in front of the lens or the haze beyond it.
    const Color32 middle = wide.At(wide.width / 2, wide.height / 2);
    EXPECT_GT(ColorDistance(middle, ToColor32(frame.environment.fog.color)), 12);
    View(eye, eye + ahead, 6, name + "_scope");
}

const std::vector<const char*> kOldTown = {"b01", "b02", "b03", "b04", "c01_out", "c02_out", "c03_out", "c04_out"};
const std::vector<const char*> kHarbour = {"b05", "b06", "b07", "b08", "c05_out", "c06_out", "c07_out", "c08_out"};

INSTANTIATE_TEST_SUITE_P(
    Blocks, PlayableBlockView,
    ::testing::Values(BlockViewCase{"b01", "roof_4", 197, 19, kOldTown},
                      BlockViewCase{"b02", "roof_4", 353, 20, kOldTown},
                      BlockViewCase{"b03", "roof_lookout", 45, 8, {"b03", "c01", "c03_out", "c01_out"}},
                      BlockViewCase{"b04", "roof_2", 6, 21, {"b04", "c02", "c03", "c04_out", "c02_out", "c03_out"}},
                      BlockViewCase{"b05", "dock_lookout", 277, 37, kHarbour},
                      BlockViewCase{"b06", "corner_lookout", 18, 15, kHarbour},
                      BlockViewCase{"b07", "roof_3", 79, 19, {"b07", "c05", "c07_out", "c05_out"}},
                      BlockViewCase{"b08", "roof_5", 258, 18, {"b08", "c06", "c07", "c08_out", "c06_out", "c07_out"}},
                      BlockViewCase{"Soccer_Stadium_01", "stand_1", 0, 11, {"Soccer_Stadium_01"}},
                      BlockViewCase{"Soccer_Stadium_01", "stand_2", 90, 3, {"Soccer_Stadium_01"}},
                      BlockViewCase{"shootingrang_01", "bench", 0, 0, {"shootingrang_01"}}),
    [](const auto& info) { return std::string(info.param.block) + "_" + info.param.point; });
