#include "engine/render/StaticBatch.h"

#include "engine/render/Material.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

StaticBatch StaticBatch::Build(std::span<const DrawItem> sources, float cellSize) {
    StaticBatch batch;
    batch.sourceCount = int(sources.size());
    using Key = std::tuple<const Material*, int, int, int, int>;
    std::map<Key, std::vector<const DrawItem*>> groups;
    // Blocks bring materials of their own that are often alike (the same shader, pictures and values); alike
    // ones draw as one.
    std::vector<const Material*> distinct;
    const auto canonical = [&](const Material* material) {
        for (const Material* known : distinct) {
            if (known == material ||
                (known->GetShader() == material->GetShader() && known->RenderQueue() == material->RenderQueue() &&
                 known->Values() == material->Values() && known->Textures() == material->Textures())) {
                return known;
            }
        }
        distinct.push_back(material);
        return material;
    };
    for (const DrawItem& item : sources) {
        if (item.mesh == nullptr || item.material == nullptr) continue;
        if (!item.bones.empty() || item.mesh->IsSkinned()) {
            batch.items.push_back(item);
            continue;
        }
        const Vec3 center = item.mesh->GetBounds().Transformed(item.world).Center();
        const int cellX = int(std::floor(center.x / cellSize)), cellZ = int(std::floor(center.z / cellSize));
        groups[{canonical(item.material), item.lightmapIndex, item.layer, cellX, cellZ}].push_back(&item);
    }
    for (const auto& [key, members] : groups) {
        std::vector<Mesh::Part> parts;
        for (const DrawItem* item : members) {
            parts.push_back({item->mesh, item->submesh, item->world, item->lightmapScaleOffset});
        }
        auto mesh = std::make_unique<Mesh>(Mesh::Combine(parts, true));
        mesh->name = "Static batch";
        DrawItem combined = *members.front();
        combined.material = std::get<0>(key);
        combined.mesh = mesh.get();
        combined.submesh = 0;
        combined.world = Mat4(1);
        combined.lightmapScaleOffset = {1, 1, 0, 0};
        combined.bounds.reset();
        combined.coarse = nullptr;
        batch.items.push_back(combined);
        batch.meshes.push_back(std::move(mesh));
    }
    return batch;
}

}  // namespace engine
