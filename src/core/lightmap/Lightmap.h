#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Environment.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The three textures of one baked lightmap, as scene content stores them.
class LightmapDataWrapper {
public:
    /// The colour map.
    std::shared_ptr<engine::TextureBase> lightmapFar;
    /// The directional map.
    std::shared_ptr<engine::TextureBase> lightmapNear;
    std::shared_ptr<engine::TextureBase> lightmapMask;

    static LightmapDataWrapper Wrap(const engine::LightmapData& lightmap) {
        return {lightmap.color, lightmap.directional, lightmap.shadowMask};
    }
    static engine::LightmapData Unwrap(const LightmapDataWrapper& wrapper) {
        return {wrapper.lightmapFar, wrapper.lightmapNear, wrapper.lightmapMask};
    }
    static std::vector<LightmapDataWrapper> Wrap(const std::vector<engine::LightmapData>& lightmaps);
    static std::vector<engine::LightmapData> Unwrap(const std::vector<LightmapDataWrapper>& wrappers);

    static void Reflect(engine::TypeBuilder<LightmapDataWrapper>& type);
};

/// One renderer's lightmap: which entry it uses and where its part of the map lies.
class LightmapInfo {
public:
    /// The renderer's object, and its path below the root that was recorded.
    std::string name;
    std::string path;
    int lightmapIndex = -1;
    /// Scale (x, y) and offset (z, w).
    engine::Vec4 lightmapTilingOffset{1, 1, 0, 0};

    static void Reflect(engine::TypeBuilder<LightmapInfo>& type);
};
