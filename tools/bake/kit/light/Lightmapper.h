#pragma once

#include <span>

#include "bake/kit/light/RayScene.h"
#include "bake/kit/paint/Image.h"

namespace bake {

/// The light a scene is baked under. The sun and the sky match the run-time environment, so that baked and
/// vertex-lit surfaces sit together.
struct LightSettings {
    /// Unit vector from the surface toward the sun.
    Vec3 sunToward = glm::normalize(Vec3(0.4f, 0.6f, -0.7f));
    Color sunColor = Color::Hex(0xFFE2B8);
    Color ambientSky = Color::Hex(0x6F86A6);
    Color ambientGround = Color::Hex(0x6B625A);
    /// What a ray that hits something nearby brings back instead of sky: light bounced off the street.
    Color bounce = Color::Hex(0x5E564C);
    int sunSamples = 4;
    int skySamples = 24;
    /// How far the sky rays look for something in the way; sets the scale of the corner darkening.
    float occlusionDistance = 10;
    int atlasSize = 1024;
    int threads = 8;
};

/// One mesh to bake, placed in the scene by `transform`, at `texelSize` metres a lightmap pixel.
struct LightmapTarget {
    Mesh* mesh = nullptr;
    Mat4 transform{1};
    float texelSize = 0.5f;
};

/// Unwraps every target into one atlas (flat faces of one plane share a chart), writes the atlas
/// coordinates into each mesh's `uv1` and marks it lightmapped, then lights every pixel by the sun (with
/// shadows cast by `scene`) and by the sky (darkened where `scene` hides it). The picture holds half the
/// light, so that 0.5 leaves a surface as painted. Charts shrink together when they would not fit.
Image BakeLightmap(std::span<LightmapTarget> targets, const RayScene& scene, const LightSettings& settings = {});

}  // namespace bake
