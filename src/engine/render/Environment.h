#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class TextureBase;

struct DirectionalLight {
    /// The way the light travels, toward the ground.
    Vec3 direction = Normalized(Vec3(-0.4f, -0.6f, 0.7f));
    Color color = Color::Hex(0xFFE2B8);
    float intensity = 1;
};

/// Haze that thickens linearly from `start` to `end` metres ahead of the camera.
struct Fog {
    bool enabled = true;
    Color color = Color::Hex(0xC9D3DC);
    float start = 60;
    float end = 700;
};

/// A gradient sky behind everything, with a sun glow and a few soft clouds.
struct Sky {
    Color zenith = Color::Hex(0x5A8FD0);
    Color horizon = Color::Hex(0xC9D3DC);
    Color ground = Color::Hex(0x8A8F94);
    Color sunGlow = Color::Hex(0xFFD9A0);
    Color cloud = Color::Hex(0xFBF3EA);
    int cloudCount = 6;
    uint32_t cloudSeed = 7;
};

/// One baked light picture: the colour map, and the directional map and shadow mask, kept for content
/// that has them; the shaders read the colour map, where 0.5 is the unlit surface colour and 1 doubles it.
struct LightmapData {
    std::shared_ptr<TextureBase> color;
    std::shared_ptr<TextureBase> directional;
    std::shared_ptr<TextureBase> shadowMask;
};

/// The light, haze, sky and baked lighting of the scene being drawn.
struct Environment {
    DirectionalLight light;
    /// Hemisphere ambient: what faces the sky gets `ambientSky`, what faces down `ambientGround`.
    Color ambientSky = Color::Hex(0x6F86A6);
    Color ambientGround = Color::Hex(0x6B625A);
    Fog fog;
    Sky sky;
    /// Indexed by each draw's lightmap index.
    std::vector<LightmapData> lightmaps;
};

}  // namespace engine
