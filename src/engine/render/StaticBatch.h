#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"

namespace engine {

/// Geometry that never moves, joined once into a few large meshes so that a city block costs a
/// handful of draw calls. Items that share a material, lightmap and layer and lie in the same cell
/// of a ground grid become one draw; the grid keeps culling useful. Skinned items pass through.
class StaticBatch {
public:
    /// Metres on a side of the ground cells that batches are split by.
    static constexpr float kDefaultCellSize = 80;

    /// A cell's share of a material with fewer triangles than this is not worth a draw of its own: it joins
    /// those of its neighbours, `kLightSpan` cells on a side (a block's ground tiles, a few hundred a cell).
    static constexpr int kLightTriangles = 2000;
    static constexpr int kLightSpan = 3;

    StaticBatch() = default;
    static StaticBatch Build(std::span<const DrawItem> sources, float cellSize = kDefaultCellSize,
                             int lightTriangles = kLightTriangles);

    /// Draw items in world space (identity matrices) over meshes that this batch owns.
    const std::vector<DrawItem>& Items() const { return items; }
    int SourceCount() const { return sourceCount; }
    /// Its meshes live on the GPU alone once drawn: when that GPU has gone with its window, it must be built
    /// again from its sources.
    bool Lost() const;

private:
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<DrawItem> items;
    int sourceCount = 0;
};

}  // namespace engine
