#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Texture;
struct Environment;

/// The sun: a directional light shining along its object's forward axis.
class Light final : public Component {
public:
    Color color = Color::Hex(0xFFE2B8);
    float intensity = 1;

    static void Reflect(TypeBuilder<Light>& type);

    void OnActivated() override;
    void OnDeactivated() override;
};

/// The scene's ambient light, fog and sky, as one component a scene file places, with the lightmaps it
/// installs in the scene's table as it becomes active. The last one to become active holds; without one
/// the defaults of `Environment` do.
class RenderSettings final : public Component {
public:
    Color ambientSky = Color::Hex(0x6F86A6);
    Color ambientGround = Color::Hex(0x6B625A);
    bool fog = true;
    Color fogColor = Color::Hex(0xC9D3DC);
    /// Metres ahead of the camera where the haze begins and where it is whole.
    float fogStart = 60;
    float fogEnd = 700;
    Color skyZenith = Color::Hex(0x5A8FD0);
    Color skyHorizon = Color::Hex(0xC9D3DC);
    Color skyGround = Color::Hex(0x8A8F94);
    Color sunGlow = Color::Hex(0xFFD9A0);
    Color cloudColor = Color::Hex(0xFBF3EA);
    int cloudCount = 6;
    /// Baked light pictures for the lightmap table (see `RenderWorld::Lightmaps`); none leaves the table be.
    std::vector<std::shared_ptr<Texture>> lightmaps;

    static void Reflect(TypeBuilder<RenderSettings>& type);

    /// Writes these settings into what the renderer draws with.
    void ApplyTo(Environment& environment) const;

    void OnActivated() override;
    void OnDeactivated() override;
};

}  // namespace engine
