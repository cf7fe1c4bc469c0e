/*
 * Builds the meshes, materials and offscreen renderer that the render tests draw with. `SetUp`
 * opens the window and renderer, then a test fills the shared `frame` through `AddCamera` and
 * `Add`. `RenderImage` draws that frame and reads it back, and `Pixel` or `PixelAt` picks colours
 * out of the result. The mesh builders need no window and can be used on their own.
 */
#include "engine/render/RenderFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/scene/GameObject.h"

#include <cstdlib>

#include "engine/render/Shader.h"

using namespace engine;

// With `TESTS_DIR` as "/src/tests" this gives "/src/content/shaders". A trailing slash would break
// it, since `parent_path` would then drop only the slash.
std::filesystem::path ShaderFolder() {
    return std::filesystem::path(TESTS_DIR).parent_path() / "content" / "shaders";
}

std::shared_ptr<Mesh> MakeQuad(bool facingCamera) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetUv0({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetUv1({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Seen from -z, bottom left -> top left -> top right runs clockwise.
    mesh->SetIndices(0,
                     facingCamera ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    mesh->RecalculateNormals();
    return mesh;
}

// Each face has its own (columns + 1) * (rows + 1) vertices, so normals stay flat at the edges. A
// 12 by 12 grid gives 6 * 12 * 12 * 2 = 1728 triangles. Both counts must be at least 1, as they
// divide the picture coordinates.
std::shared_ptr<Mesh> MakeDetailedBox(int columns, int rows, Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    // Each face as (normal, right, up) seen from outside.
    const Vec3 faces[6][3] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                              {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const auto& [normal, right, up] : faces) {
        // Taken before the face adds its vertices, so its indices start at its own first one.
        const auto base = uint32_t(positions.size());
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                const Vec2 uv(float(column) / float(columns), float(row) / float(rows));
                // Picture coordinates 0..1 become -1..1 across the face. For the -z face, uv (1,
                // 0) and size (2, 4, 6) give (1, -1, -1) * size * 0.5 = (1, -2, -3).
                positions.push_back((normal + right * (uv.x * 2 - 1) + up * (uv.y * 2 - 1)) * size * 0.5f);
                normals.push_back(normal);
                uvs.push_back(uv);
            }
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // A row holds columns + 1 vertices. With 2 columns, row 1, column 1 is corner 4
                // and the one above it 7, giving triangles 4, 7, 8 and 4, 8, 5.
                const uint32_t corner = base + uint32_t(row * (columns + 1) + column);
                const uint32_t above = corner + uint32_t(columns + 1);
                indices.insert(indices.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
            }
        }
    }
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    // Copied here because the next line moves the list away.
    mesh->SetUv0(uvs);
    mesh->SetUv1(std::move(uvs));
    mesh->SetIndices(0, std::move(indices));
    return mesh;
}

std::shared_ptr<Mesh> MakeBox(Vec3 size) {
    return MakeDetailedBox(1, 1, size);
}

std::shared_ptr<Mesh> MakeSphere(int rings, int segments, float radius) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    // Both loops include their end: the last segment repeats the first one's place with u = 1
    // instead of 0, so the picture does not run backwards across the seam.
    for (int ring = 0; ring <= rings; ++ring) {
        for (int segment = 0; segment <= segments; ++segment) {
            const float polar = kPi * float(ring) / float(rings), around = 2 * kPi * float(segment) / float(segments);
            // The poles exactly, as a modelling tool writes them.
            const float across = ring == 0 || ring == rings ? 0.0f : std::sin(polar);
            positions.push_back(radius * Vec3(across * std::cos(around), std::cos(polar), across * std::sin(around)));
            uvs.emplace_back(float(segment) / float(segments), float(ring) / float(rings));
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const auto corner = uint32_t(ring * (segments + 1) + segment), below = corner + uint32_t(segments + 1);
            // At the poles one triangle of each pair has two corners at the same place and so no
            // area: the first in the top ring, the second in the bottom one.
            indices.insert(indices.end(), {corner, corner + 1, below + 1, corner, below + 1, below});
        }
    }
    mesh->SetPositions(positions);
    mesh->SetUv0(uvs);
    mesh->SetIndices(0, indices);
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> MakeSleeve(int rows, int segments) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> positions;
    std::vector<glm::u8vec4> joints;
    std::vector<Vec4> weights;
    std::vector<uint32_t> indices;
    for (int row = 0; row <= rows; ++row) {
        for (int segment = 0; segment < segments; ++segment) {
            const float around = 2 * kPi * float(segment) / float(segments);
            positions.emplace_back(0.1f * std::cos(around), float(row) / float(rows), 0.1f * std::sin(around));
            // The middle row goes to joint 1: of 20 rows, 0 to 9 follow joint 0 and 10 to 20 joint
            // 1.
            joints.emplace_back(row * 2 < rows ? 0 : 1, 0, 0, 0);
            weights.emplace_back(1, 0, 0, 0);
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int segment = 0; segment < segments; ++segment) {
            // The remainder closes the tube without a seam: with 24 segments, segment 23 joins
            // back to segment 0 of its row.
            const auto a = uint32_t(row * segments + segment), b = uint32_t(row * segments + (segment + 1) % segments);
            const auto c = a + uint32_t(segments), d = b + uint32_t(segments);
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    }
    mesh->SetPositions(positions);
    mesh->SetSkin(joints, weights);
    mesh->SetIndices(0, indices);
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Material> MakeMaterial(const std::string& shader, Color color) {
    auto material = std::make_shared<Material>(shader);
    // A missing shader fails the test here by name, but the test runs on.
    EXPECT_TRUE(material->GetShader()) << shader;
    material->SetColor("_Color", color);
    return material;
}

int ColorDistance(Color32 a, Color32 b) {
    // Widened to int first, since bytes would wrap: 10 - 20 must count as 10, not 246. Alpha is
    // left out.
    const glm::ivec4 difference = glm::abs(glm::ivec4(a) - glm::ivec4(b));
    return std::max({difference.r, difference.g, difference.b});
}

std::optional<std::filesystem::path> PictureFolder() {
    const char* folder = std::getenv("RODUZA_TEST_PICTURES");
    if (folder == nullptr || *folder == '\0') return std::nullopt;
    return std::filesystem::path(folder);
}

void RenderTest::SetUp() {
    // Set for every test, because a test may point the shared library at another folder.
    ShaderLibrary::Instance().SetFolder(ShaderFolder());
    window = std::make_unique<Window>(WindowSettings{.width = kWidth, .height = kHeight, .vsync = false});
    renderer = std::make_unique<Renderer>(*window);
    frame.environment.fog.enabled = false;
    frame.environment.sky.cloudCount = 0;
}

// Finish with the returned reference before adding another camera, as the list may move its
// elements when it grows.
CameraView& RenderTest::AddCamera(Color background) {
    CameraView& camera = frame.cameras.emplace_back();
    camera.clear = ClearMode::Color;
    camera.background = background;
    return camera;
}

DrawItem& RenderTest::Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                          const Mat4& world) {
    // The item holds bare pointers, so `keep` owns both objects until the fixture ends, even after
    // the frame's items are cleared.
    keep.push_back(mesh);
    keep.push_back(material);
    DrawItem& item = frame.items.emplace_back();
    item.mesh = mesh.get();
    item.material = material.get();
    item.world = world;
    return item;
}

Image RenderTest::RenderImage() {
    renderer->Render(frame);
    return renderer->ReadScreen();
}

Color32 RenderTest::Pixel(const Image& image, Vec2 point) const {
    // A point off the screen reads the nearest edge pixel: x = 320 in an image 320 wide reads
    // column 319.
    return image.At(std::clamp(int(point.x), 0, image.width - 1), std::clamp(int(point.y), 0, image.height - 1));
}

Color32 RenderTest::PixelAt(const Image& image, Vec3 world, int camera) const {
    return Pixel(image, Vec2(frame.cameras[size_t(camera)].WorldToScreenPoint(world, renderer->ScreenSize())));
}

void RenderTest::Save(const Image& image, const std::string& name) const {
    if (const auto folder = PictureFolder()) image.SavePng(*folder / (name + ".png"));
}

void PoseAt(GameObject& root, std::string_view clip, float time) {
    auto* animation = root.GetComponent<Animation>();
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(animation);
    animation->Play(clip);
    // The time is set after `Play` and before `Sample`, which poses the model without waiting for
    // a frame.
    animation->GetState(clip)->SetTime(time);
    animation->Sample();
}
