#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/kit/model/Model.h"
#include "bake/kit/paint/Image.h"

namespace bake {

struct PreviewCamera {
    Vec3 position{0, 1.2f, 4};
    Vec3 target{0, 1, 0};
    float fovDegrees = 30;
};

struct PreviewLight {
    /// Towards the sun.
    Vec3 sun = engine::Normalized(Vec3(-0.5f, 0.75f, 0.45f));
    Color sunColor = Color::Hex(0xFFE6C4);
    Color sky = Color::Hex(0x8EA6C4);
    Color ground = Color::Hex(0x6B5E50);
};

/// Draws models for looking at art without the game: meshes posed by a clip and skinned, vertex colour
/// times base colour times texture, lit by a sun and a sky, on a ground with a soft shadow under each
/// model. Back faces are culled, so a mesh wound the wrong way shows as holes. Software and deterministic.
class PreviewRenderer {
public:
    PreviewRenderer(int width, int height, const PreviewCamera& camera = {}, const PreviewLight& light = {});

    /// A gradient sky, and ground at y = 0 when `ground` is set.
    void Background(Color top, Color bottom, bool ground = true);
    /// Pictures by the file names that materials give.
    void SetTextures(std::map<std::string, Image> byName) { textures = std::move(byName); }
    void Draw(const Model& model, const Mat4& placement = Mat4(1), const Clip* clip = nullptr, float time = 0);
    /// The picture, scaled down from the finer grid drawn on, which smooths edges.
    Image Finish() const;

private:
    struct Corner {
        Vec3 world;
        Vec3 normal;
        Vec2 uv;
        Vec4 color;
    };
    void Triangle(const Corner& a, const Corner& b, const Corner& c, const Material* material);
    bool Project(Vec3 world, Vec3& screen) const;
    Vec3 Shade(Vec3 normal, Vec4 albedo) const;

    int width, height;
    PreviewCamera camera;
    PreviewLight light;
    Vec3 right{}, up{}, forward{};
    float focal = 1;
    std::vector<Vec3> color;
    std::vector<float> depth;
    std::map<std::string, Image> textures;
};

/// Pictures side by side in rows, each the size of the first.
Image ContactSheet(const std::vector<Image>& pictures, int columns, Color background = Color::Hex(0x202428));

}  // namespace bake
