/*
 * Converts lists of lightmaps between the engine's form and the stored form, and registers the
 * fields of both stored types by name.
 */
#include "core/lightmap/Lightmap.h"

#include "engine/render/Texture.h"
#include "engine/scene/TypeBuilder.h"

std::vector<LightmapDataWrapper> LightmapDataWrapper::Wrap(const std::vector<engine::LightmapData>& lightmaps) {
    std::vector<LightmapDataWrapper> wrappers;
    wrappers.reserve(lightmaps.size());
    // Entry i of the result comes from entry i of the input and nothing is skipped, so an index
    // into one list fits the other.
    for (const auto& lightmap : lightmaps) wrappers.push_back(Wrap(lightmap));
    return wrappers;
}

std::vector<engine::LightmapData> LightmapDataWrapper::Unwrap(const std::vector<LightmapDataWrapper>& wrappers) {
    std::vector<engine::LightmapData> lightmaps;
    lightmaps.reserve(wrappers.size());
    for (const auto& wrapper : wrappers) lightmaps.push_back(Unwrap(wrapper));
    return lightmaps;
}

void LightmapDataWrapper::Reflect(engine::TypeBuilder<LightmapDataWrapper>& type) {
    // These names are strings of their own, so renaming a member does not change the name it is
    // registered under.
    type.Field("lightmapFar", &LightmapDataWrapper::lightmapFar)
        .Field("lightmapNear", &LightmapDataWrapper::lightmapNear)
        .Field("lightmapMask", &LightmapDataWrapper::lightmapMask);
}

void LightmapInfo::Reflect(engine::TypeBuilder<LightmapInfo>& type) {
    type.Field("name", &LightmapInfo::name)
        .Field("path", &LightmapInfo::path)
        .Field("lightmapIndex", &LightmapInfo::lightmapIndex)
        .Field("lightmapTilingOffset", &LightmapInfo::lightmapTilingOffset);
}
