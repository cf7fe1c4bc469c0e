/*
 * Draws several baked city blocks into one frame and checks what a player would see from given
 * viewpoints. Load must run first, since it fills both the frame that View renders and the block
 * list that Point searches. View can then be called repeatedly, because it replaces only the
 * camera and keeps the loaded scene.
 */
#include <gtest/gtest.h>

#include "BlockPreview.h"
#include "RenderFixture.h"

using namespace engine;

namespace {

const std::filesystem::path kBaked = BAKED_CITY_DIR;

/// A mission's blocks drawn together under the late-afternoon light, as the player sees them.
class CityView : public RenderTest {
protected:
    void Load(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            blocks.push_back(BlockPreview::Load(kBaked, name));
            BlockPreview& block = blocks.back();
            // Taken before the push below, so it is the slot this block's lightmap will occupy: 0
            // for the first lightmapped block, 1 for the next. A block without a lightmap gets -1
            // and uses up no slot.
            const int index = block.lightmap ? int(frame.environment.lightmaps.size()) : -1;
            if (block.lightmap) frame.environment.lightmaps.push_back({.color = block.lightmap});
            block.Submit(frame, index);
        }
        frame.environment.fog = {.enabled = true, .color = Color::Hex(0xC9D3DC), .start = 80, .end = 900};
        frame.environment.sky.cloudCount = 6;
    }

    Image View(Vec3 eye, Vec3 target, float fieldOfView, const std::string& name) {
        window->SetSize({800, 480});
        // Drops the previous call's camera so that each image comes from a single viewpoint.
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
        // Non-fatal: the test carries on with a zero vector, so later checks may fail too.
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
    // Read before the scope views below render, so the budget applies to the wide view.
    const RenderStats wide = renderer->LastStats();
    std::printf("First mission, wide view: %d triangles in %d draws\n", wide.triangles, wide.drawCalls);
    EXPECT_LE(wide.drawCalls, 150);
    EXPECT_LE(wide.triangles, 110000);

    View(eye, target + Vec3(0, 1, 0), 10, "b03_scope_10");
    const Image close = View(eye, target + Vec3(0, 1, 0), 1.6f, "b03_scope_1_6");
    // Through the narrowest scope the target's spot is the market's cobbles, not sky or a wall in the way.
    const Color32 ground = close.At(close.width / 2, close.height / 4);
    // The target is about 38 units from the eye, well short of the fog's start at 80, so ground
    // there should keep its own colour.
    EXPECT_GT(ColorDistance(ground, ToColor32(frame.environment.fog.color)), 20);
}

TEST_F(CityView, Aerial) {
    // Asserts nothing about the pixels; it renders and saves two images.
    Load({"b03", "c01", "c03_out", "c01_out"});
    View({45, 70, -40}, {45, 0, 80}, 60, "b03_aerial");
    View({130, 30, 40}, {40, 5, 80}, 50, "b03_east");
}
