#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Shows the blocks below its object at dusk when it appears, although their light was baked for the late
/// afternoon. A picture named in `pictures` is swapped for its dusk twin "<picture>_dusk", whose windows and
/// door lamps are lit. Every baked surface is drawn by the dusk shader: the streets lie in the shade of the
/// low sun (the sky's share of the baked light, times `tint`), and the afternoon sun's share comes back, warmer
/// (`sun`), on what stands between `sunlitFrom` and `sunlitTo` metres above the blocks' ground. What is lit
/// as it is drawn keeps its materials, since the scene's own sun and ambient light already set the hour. The
/// objects named in `lights` (the blocks' street lamps, which wait switched off) come on. The renderers get
/// copies of their own, so the same blocks in a mission keep their afternoon.
class CityAtDusk : public engine::Script {
public:
    static constexpr const char* kDuskShader = "LightmappedDusk";

    std::vector<std::string> pictures;
    std::vector<std::string> lights;
    engine::Color tint = engine::Color::Hex(0x9EA4DC);
    engine::Color sun = engine::Color::Hex(0xFFA070);
    float sunlitFrom = 12;
    float sunlitTo = 26;
    /// The most light a texel in full shade holds, in the lightmap's scale (0.5 leaves a surface as painted).
    float skyShare = 0.3f;
    /// How brightly the pictures' own lights shine.
    float shine = 1.2f;

    static void Reflect(engine::TypeBuilder<CityAtDusk>& type);

    void OnCreate() override;
};
