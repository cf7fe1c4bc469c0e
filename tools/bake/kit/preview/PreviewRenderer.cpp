/*
 * Draws posed models by software into a colour and a depth grid, finer than the picture asked for,
 * then averages the grid down. `Background` overwrites the colours and sets the ground's depth, so
 * it comes before any `Draw`, and so does `SetTextures` for the pictures that `Draw` needs. `Draw`
 * poses and places the vertices, `Triangle` projects, depth-tests and shades them, and `Finish`
 * reads the result without changing it.
 */
#include "bake/kit/preview/PreviewRenderer.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

// Drawn at this many times the picture's size along each axis, then averaged.
constexpr int kSupersample = 3;
// Nearest view depth that is drawn; it keeps the division by z in `Project` away from zero.
constexpr float kNear = 0.05f;

}  // namespace

PreviewRenderer::PreviewRenderer(int width, int height, const PreviewCamera& camera, const PreviewLight& light)
    : width(width * kSupersample),
      height(height * kSupersample),
      camera(camera),
      light(light),
      color(std::size_t(this->width) * this->height, Vec3(0)),
      depth(std::size_t(this->width) * this->height, 1e30f) {
    // Builds the view axes, each square to the others. Looking straight along `kUp` would make the
    // cross product zero and leave `right` without a direction.
    forward = engine::Normalized(camera.target - camera.position);
    right = engine::Normalized(glm::cross(engine::kUp, forward));
    up = glm::cross(forward, right);
    // Distance to the image plane in fine pixels: 30 degrees and 900 fine rows give 450 /
    // tan(15°), about 1679. Both axes share it, so pixels are square.
    focal = float(this->height) * 0.5f / std::tan(camera.fovDegrees * 0.5f * engine::kDegToRad);
}

// Puts a world point on the fine grid, y down, with its depth along `forward` in `screen.z` rather
// than its straight distance. Returns false and leaves `screen` untouched when the point is behind
// the camera or nearer than `kNear`.
bool PreviewRenderer::Project(Vec3 world, Vec3& screen) const {
    const Vec3 d = world - camera.position;
    const float z = glm::dot(d, forward);
    if (z < kNear) return false;
    screen = {float(width) * 0.5f + glm::dot(d, right) / z * focal, float(height) * 0.5f - glm::dot(d, up) / z * focal,
              z};
    return true;
}

void PreviewRenderer::Background(Color top, Color bottom, bool ground) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The ray through the pixel, to find where it meets the ground.
            const Vec3 ray = forward + right * ((float(x) - float(width) * 0.5f) / focal) -
                             up * ((float(y) - float(height) * 0.5f) / focal);
            Vec3 c = engine::Lerp(top.Rgba(), bottom.Rgba(), float(y) / float(height));
            if (ground && ray.y < 0 && camera.position.y > 0) {
                // The ray's part along `forward` is 1, so t is also the view depth: from a height
                // of 1.2, a ray that falls 0.1 per unit lands at t = 12.
                const float t = -camera.position.y / ray.y;
                const Vec3 p = camera.position + ray * t;
                const bool check = (int(std::floor(p.x * 2)) + int(std::floor(p.z * 2))) & 1;
                const Vec3 albedo = check ? Vec3(0.56f, 0.55f, 0.52f) : Vec3(0.5f, 0.49f, 0.46f);
                const float fog = std::clamp(t / 40, 0.0f, 1.0f);
                c = glm::mix(Shade(engine::kUp, Vec4(albedo, 1)), c, fog);
                // Storing the ground's depth hides the parts of models that lie below it.
                depth[std::size_t(y) * width + x] = glm::dot(p - camera.position, forward);
            }
            color[std::size_t(y) * width + x] = c;
        }
    }
}

// Expects a unit normal. The ambient light blends from `ground` for a normal facing down to `sky`
// for one facing up, half of each for a wall. Surfaces turned from the sun get the ambient part
// alone.
Vec3 PreviewRenderer::Shade(Vec3 normal, Vec4 albedo) const {
    const float sun = std::max(0.0f, glm::dot(normal, light.sun));
    const Vec3 ambient = glm::mix(light.ground.Rgb(), light.sky.Rgb(), normal.y * 0.5f + 0.5f) * 0.55f;
    return Vec3(albedo) * (ambient + light.sunColor.Rgb() * sun * 0.85f);
}

void PreviewRenderer::Draw(const Model& model, const Mat4& placement, const Clip* clip, float time) {
    std::vector<Mat4> world = model.WorldMatrices(clip, time);
    for (Mat4& m : world) m = placement * m;
    // A soft round shadow on the ground under the model's middle.
    {
        // The centre is the origin of node 0 after placement, so the model needs at least one
        // node. The shadow is painted before the meshes, which then cover it.
        const Vec3 center = engine::TransformPoint(world[0], Vec3(0));
        Vec3 c;
        if (Project(center, c)) {
            const float radius = 0.45f * focal / c.z;
            for (int y = std::max(0, int(c.y - radius)); y < std::min(height, int(c.y + radius)); ++y) {
                for (int x = std::max(0, int(c.x - radius * 2)); x < std::min(width, int(c.x + radius * 2)); ++x) {
                    const float dx = (float(x) - c.x) / (radius * 1.6f), dy = (float(y) - c.y) / (radius * 0.55f);
                    const float shadow = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                    color[std::size_t(y) * width + x] *= 1 - 0.45f * shadow;
                }
            }
        }
    }
    for (int n = 0; n < int(model.nodes.size()); ++n) {
        const Node& node = model.nodes[n];
        if (node.mesh < 0) continue;
        const Mesh& mesh = model.meshes.at(node.mesh);
        std::vector<Mat4> skin;
        if (node.skin >= 0) {
            // Skinning takes the pose without `placement`, which is multiplied in once after
            // blending; passing `world` here would apply it twice.
            std::vector<Mat4> unplaced = model.WorldMatrices(clip, time);
            skin = SkinMatrices(model, node.skin, unplaced);
        }
        std::vector<Corner> corners;
        for (const Vertex& v : mesh.vertices) {
            Mat4 m = world[n];
            if (!skin.empty()) {
                Mat4 blended(0);
                for (int k = 0; k < 4; ++k) blended += skin.at(v.joints[k]) * v.weights[k];
                m = placement * blended;
            }
            // The inverse transpose keeps normals square to the surface under uneven scaling. A
            // matrix that flattens an axis has no inverse.
            const Vec3 normal = engine::Normalized(glm::mat3(glm::transpose(glm::inverse(glm::mat3(m)))) * v.normal);
            corners.push_back({engine::TransformPoint(m, v.position), normal, v.uv0, v.color});
        }
        for (const Primitive& primitive : mesh.primitives) {
            // An index past the end of the list draws with plain vertex colours.
            const Material* material =
                primitive.material < int(model.materials.size()) ? &model.materials[primitive.material] : nullptr;
            for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
                Triangle(corners[primitive.indices[i]], corners[primitive.indices[i + 1]],
                         corners[primitive.indices[i + 2]], material);
            }
        }
    }
}

void PreviewRenderer::Triangle(const Corner& a, const Corner& b, const Corner& c, const Material* material) {
    Vec3 p[3];
    // Nothing is clipped against the near plane: one corner too close drops the whole triangle.
    if (!Project(a.world, p[0]) || !Project(b.world, p[1]) || !Project(c.world, p[2])) return;
    // Clockwise on the screen (y down) is the front.
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area <= 0) return;
    const Corner* corners[] = {&a, &b, &c};
    const Image* texture = nullptr;
    Vec4 base(1);
    if (material) {
        base = material->baseColor.Rgba();
        const auto found = textures.find(material->texture);
        if (found != textures.end()) texture = &found->second;
    }
    const int x0 = std::max(0, int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(width - 1, int(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(height - 1, int(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float w[3];
            for (int k = 0; k < 3; ++k) {
                const Vec3 &e0 = p[(k + 1) % 3], &e1 = p[(k + 2) % 3];
                // The share of corner k is the area of the triangle opposite it over the whole: 1
                // at the corner, 0 on the far edge. The three add up to 1, and a negative one
                // means the pixel lies outside.
                w[k] = ((e1.x - e0.x) * (py - e0.y) - (e1.y - e0.y) * (px - e0.x)) / area;
            }
            if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
            // Perspective-correct weights.
            float sum = 0;
            // Values divided by z vary evenly across the screen. Halfway between corners at depths
            // 2 and 4, 0.5/2 + 0.5/4 = 0.375, which gives weights 2/3 and 1/3 and a depth of 2.67.
            for (int k = 0; k < 3; ++k) sum += w[k] /= p[k].z;
            for (float& weight : w) weight /= sum;
            const float z = 1 / sum;
            float& stored = depth[std::size_t(y) * width + x];
            // At equal depth the pixel drawn first stays.
            if (z >= stored) continue;
            stored = z;
            Vec3 normal{};
            Vec2 uv{};
            Vec4 albedo{};
            for (int k = 0; k < 3; ++k) {
                normal += corners[k]->normal * w[k];
                uv += corners[k]->uv * w[k];
                albedo += corners[k]->color * w[k];
            }
            albedo *= base;
            if (texture) albedo *= texture->Sample(uv).Rgba();
            // Blending shortens normals that point different ways, and `Shade` needs unit length.
            color[std::size_t(y) * width + x] = Shade(engine::Normalized(normal), albedo);
        }
    }
}

Image PreviewRenderer::Finish() const {
    Image image(width / kSupersample, height / kSupersample);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Vec3 sum{};
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) {
                    sum += color[std::size_t(y * kSupersample + sy) * width + x * kSupersample + sx];
                }
            }
            // An edge that covers 3 of the 9 samples shows at a third of its strength.
            sum /= float(kSupersample * kSupersample);
            image.Set(x, y, {sum.r, sum.g, sum.b, 1});
        }
    }
    return image;
}

Image ContactSheet(const std::vector<Image>& pictures, int columns, Color background) {
    if (pictures.empty()) return Image(1, 1, background);
    const int w = pictures.front().Width(), h = pictures.front().Height();
    // Rounds up: 5 pictures in 3 columns give (5 + 2) / 3 = 2 rows. `columns` must be above zero.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    Image sheet(w * std::min(columns, int(pictures.size())), h * rows, background);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        sheet.Draw(pictures[i], int(i % columns) * w, int(i / columns) * h);
    }
    return sheet;
}

}  // namespace bake
