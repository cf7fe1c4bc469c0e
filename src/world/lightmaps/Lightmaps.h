#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lightmap/Lightmap.h"
#include "core/singletons/SingletonScript.h"
#include "engine/base/Math.h"
#include "engine/render/Environment.h"
#include "engine/scene/Object.h"
#include "engine/scene/Script.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

/// Compared field by field, as lists of them in template fields are.
inline bool operator==(const LightmapDataWrapper& a, const LightmapDataWrapper& b) {
    return a.lightmapFar == b.lightmapFar && a.lightmapNear == b.lightmapNear && a.lightmapMask == b.lightmapMask;
}
inline bool operator==(const LightmapInfo& a, const LightmapInfo& b) {
    return a.name == b.name && a.path == b.path && a.lightmapIndex == b.lightmapIndex &&
           a.lightmapTilingOffset == b.lightmapTilingOffset;
}

class LightmapItem;

/// The scene's combined lightmap table. Blocks bring their own lightmaps; their items register as they are
/// made, and `Reload` installs the whole table once and points every renderer at its own entry.
class LightmapManager : public SingletonScript<LightmapManager> {
public:
    std::vector<engine::Ref<LightmapItem>> lightmapItems;
    /// Shared, so that an item's own entries can be found again by identity.
    std::vector<std::shared_ptr<LightmapDataWrapper>> lightmaps;

    static void Reflect(engine::TypeBuilder<LightmapManager>& type);

    void Register(LightmapItem& item);
    void Unregister(LightmapItem& item);
    void Reload();
};

/// A block's lightmaps and the record of which renderer uses which, kept with the block's template.
class LightmapItem : public engine::Script {
public:
    std::vector<LightmapDataWrapper> lightmaps;
    engine::Ref<engine::Transform> rootTransform;
    int lightmapOffset = 0;
    /// A fixed table index for the first lightmap; -1 for none.
    int lightmapOffsetForce = -1;
    std::vector<LightmapInfo> lightmapInfos;

    static void Reflect(engine::TypeBuilder<LightmapItem>& type);

    void OnCreate() override;
    /// Points every recorded renderer at its entry of the combined table.
    void Load();
    /// Records the renderers below the root, renaming duplicates so that each path is unique.
    void Save();

    std::string GetPath(const engine::Transform& trans) const;
    engine::Transform* FindByPath(const std::string& path) const;
    static bool ContainsName(const std::vector<std::string>& names, const std::string& n);

    /// The item's lightmaps as the table holds them, made once, so that the table can tell them apart.
    const std::vector<std::shared_ptr<LightmapDataWrapper>>& Shared();

private:
    std::vector<std::shared_ptr<LightmapDataWrapper>> shared;
};

/// Markers that scenes carry beside their lights; nothing reads them.
class LightmapLights : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<LightmapLights>& type);
};
class LightmapUnit : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<LightmapUnit>& type);
};
