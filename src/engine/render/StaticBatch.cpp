#include "engine/render/StaticBatch.h"

#include <cmath>
#include <map>
#include <tuple>

namespace engine {

StaticBatch StaticBatch::Build(std::span<const DrawItem> sources, float cellSize) {
    StaticBatch batch;
    batch.sourceCount = int(sources.size());
    using Key = std::tuple<const Material*, int, int, int, int>;
    std::map<Key, std::vector<const DrawItem*>> groups;
    for (const DrawItem& item : sources) {
        if (item.mesh == nullptr || item.material == nullptr) continue;
        if (!item.bones.empty() || item.mesh->IsSkinned()) {
            batch.items.push_back(item);
            continue;
        }
        const Vec3 center = item.mesh->GetBounds().Transformed(item.world).Center();
        const int cellX = int(std::floor(center.x / cellSize)), cellZ = int(std::floor(center.z / cellSize));
        groups[{item.material, item.lightmapIndex, item.layer, cellX, cellZ}].push_back(&item);
    }
    for (const auto& [key, members] : groups) {
        std::vector<Mesh::Part> parts;
        for (const DrawItem* item : members) {
            parts.push_back({item->mesh, item->submesh, item->world, item->lightmapScaleOffset});
        }
        auto mesh = std::make_unique<Mesh>(Mesh::Combine(parts, true));
        mesh->name = "Static batch";
        DrawItem combined = *members.front();
        combined.mesh = mesh.get();
        combined.submesh = 0;
        combined.world = Mat4(1);
        combined.lightmapScaleOffset = {1, 1, 0, 0};
        combined.bounds.reset();
        batch.items.push_back(combined);
        batch.meshes.push_back(std::move(mesh));
    }
    return batch;
}

}  // namespace engine
