/*
 * Checks how a camera maps between world points, screen pixels and depth, by arithmetic alone with
 * no window opened. A table of differing cameras feeds the round trip from pixel to ray and back,
 * while the other tests use a default camera whose answers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct CameraCase {
    const char* name;
    CameraView camera;
};

// The cases differ in what could upset the mapping: a very narrow view that is moved and turned, a
// rolled one without perspective, and one with a viewport of its own.
std::vector<CameraCase> Cameras() {
    CameraView scope;
    scope.position = {3, 12, -40};
    scope.rotation = Euler({4, 30, 0});
    scope.fieldOfView = 1.6f;
    scope.farPlane = 1000;
    CameraView ortho;
    ortho.orthographic = true;
    ortho.orthographicSize = 240;
    ortho.rotation = Euler({0, 0, 10});
    CameraView inset;
    inset.viewport = {0.5f, 0.25f, 0.5f, 0.5f};
    inset.fieldOfView = 60;
    inset.nearPlane = 0.01f;
    return {{"scope", scope}, {"orthographic", ortho}, {"inset", inset}};
}

}  // namespace

TEST(CameraView, ScreenPointsRoundTripThroughRaysAndBack) {
    const Vec2 screen(1280, 720);
    for (const auto& [name, camera] : Cameras()) {
        const Rect pixels = camera.PixelRect(screen);
        for (const Vec2 fraction : {Vec2(0.5f), Vec2(0.1f, 0.9f), Vec2(0.97f, 0.03f)}) {
            // Fractions are taken within the camera's own pixel rectangle, so the points stay
            // inside the inset view as well.
            const Vec2 point(pixels.x + fraction.x * pixels.width, pixels.y + fraction.y * pixels.height);
            const Ray ray = camera.ScreenPointToRay(point, screen);
            const Vec3 back = camera.WorldToScreenPoint(ray.At(700), screen);
            EXPECT_NEAR(back.x, point.x, 0.05f) << name;
            EXPECT_NEAR(back.y, point.y, 0.05f) << name;
            EXPECT_GT(back.z, camera.nearPlane) << name;
        }
    }
}

TEST(CameraView, ScreenOriginIsBottomLeftAndForwardIsPlusZ) {
    CameraView camera;
    const Vec2 screen(200, 100);
    const Ray centre = camera.ScreenPointToRay({100, 50}, screen);
    EXPECT_NEAR(glm::dot(centre.direction, kForward), 1, 1e-5f);
    // Up and right in the world show up and right on screen.
    const Vec3 upRight = camera.WorldToScreenPoint({1, 1, 10}, screen);
    // The middle of this screen is (100, 50), so larger values mean right and up.
    EXPECT_GT(upRight.x, 100);
    EXPECT_GT(upRight.y, 50);
    EXPECT_FLOAT_EQ(upRight.z, 10);
    const Vec3 world = camera.ScreenToWorldPoint({150, 80, 25}, screen);
    EXPECT_NEAR(camera.WorldToScreenPoint(world, screen).x, 150, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreenPoint(world, screen).y, 80, 1e-3f);
}

TEST(CameraView, ReversedDepthRunsFromOneAtNearToZeroAtFar) {
    CameraView camera;
    camera.nearPlane = 0.01f;
    camera.farPlane = 1000;
    const Mat4 projection = camera.GpuProjectionMatrix(16.0f / 9.0f, true);
    const auto depth = [&](float z) {
        const Vec4 clip = projection * Vec4(0, 0, z, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(0.01f), 1, 1e-6f);
    EXPECT_NEAR(depth(1000), 0, 1e-6f);
    // Two surfaces 5 cm apart at 900 m still get different float depths.
    EXPECT_GT(depth(900.0f), depth(900.05f));
}
