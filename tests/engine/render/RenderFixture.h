#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

/// The shipped shaders, straight from the content folder.
std::filesystem::path ShaderFolder();

/// A unit quad in the xy plane facing -z (toward a camera at the origin looking along +z), or away.
std::shared_ptr<engine::Mesh> MakeQuad(bool facingCamera = true);
/// A box of the given size centred on the origin, every face wound clockwise from outside.
std::shared_ptr<engine::Mesh> MakeBox(engine::Vec3 size = engine::Vec3(1));
/// The same with each face split into a grid, as detailed as a modelled building.
std::shared_ptr<engine::Mesh> MakeDetailedBox(int columns, int rows, engine::Vec3 size = engine::Vec3(1));
/// A sphere of latitude rings, its picture coordinates wrapping round, so that the poles and one meridian are
/// rows of vertices at one place.
std::shared_ptr<engine::Mesh> MakeSphere(int rings, int segments, float radius);
/// An open tube along y from 0 to 1 (a sleeve), skinned to joint 0 below the middle and joint 1 above it.
std::shared_ptr<engine::Mesh> MakeSleeve(int rows, int segments);
std::shared_ptr<engine::Material> MakeMaterial(const std::string& shader, engine::Color color);

/// Distance between two colours in 0..255 steps, the largest channel difference.
int ColorDistance(engine::Color32 a, engine::Color32 b);
/// Where a test may leave pictures to look at: $RODUZA_TEST_PICTURES, else none.
std::optional<std::filesystem::path> PictureFolder();

namespace engine {
class GameObject;
}
/// Poses a model by its `Animation` as clip `clip` stands at `time`, at once.
void PoseAt(engine::GameObject& root, std::string_view clip, float time);

/// An offscreen window of 320 x 180 and a renderer, with the shipped shaders, no fog and a plain sky.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override;

    /// A camera at the origin looking along +z that clears to `background`.
    engine::CameraView& AddCamera(engine::Color background = engine::Color::Hex(0x000000));
    engine::DrawItem& Add(const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material,
                          const engine::Mat4& world);
    /// Renders the frame and reads the screen back.
    engine::Image RenderImage();
    engine::Color32 Pixel(const engine::Image& image, engine::Vec2 point) const;
    /// The pixel where a world point lands for camera `index`.
    engine::Color32 PixelAt(const engine::Image& image, engine::Vec3 world, int camera = 0) const;
    void Save(const engine::Image& image, const std::string& name) const;

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::RenderFrame frame;
    std::vector<std::shared_ptr<void>> keep;
};
