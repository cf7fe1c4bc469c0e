#pragma once

#include <array>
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

    /// A batch painted by its vertices alone (street furniture, cars, trees) with this many triangles or more
    /// also gets coarser copies, whose surfaces stray from the whole by at most these many metres, made in one
    /// pass. The renderer draws the coarsest that strays by no more than two pixels where the batch
    /// comes nearest in view: in the wide view at 720 lines, 4 cm from some 12 metres on, 10 cm from 31, 20 cm
    /// from 62, 40 cm from 125 and 80 cm from 250, while the scope's narrow view keeps the whole for all it can see.
    static constexpr int kFarTriangles = 1500;
    static constexpr std::array<float, 5> kCopyTolerances = {0.04f, 0.1f, 0.2f, 0.4f, 0.8f};
    /// Metres on a side of the cells that vertex-painted batches are split by in a district: finer than the
    /// rest, since they hold many small things that are culled, and turn far, better by smaller pieces.
    static constexpr float kPaintedCellSize = 40;
    /// Metres on a side of the blocks by which the pieces of a thinly spread draw are boxed for choosing its detail.
    static constexpr float kPartBlock = 160;

    StaticBatch() = default;
    /// Moved, never copied: its items point into its own lists.
    StaticBatch(StaticBatch&&) = default;
    StaticBatch& operator=(StaticBatch&&) = default;
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;
    /// Vertex-painted items go by cells of `paintedCellSize` metres, or `cellSize` when it is 0.
    /// With `bySides`, each joined mesh and copy is ordered by the way its triangles face (`SideRuns`), so that
    /// the renderer can leave out the runs that face away from the camera.
    static StaticBatch Build(std::span<const DrawItem> sources, float cellSize = kDefaultCellSize,
                             int lightTriangles = kLightTriangles, float paintedCellSize = 0, bool bySides = false);

    /// Draw items in world space (identity matrices) over meshes that this batch owns.
    const std::vector<DrawItem>& Items() const { return items; }
    int SourceCount() const { return sourceCount; }
    /// Its meshes live on the GPU alone once drawn: when that GPU has gone with its window, it must be built
    /// again from its sources.
    bool Lost() const;

private:
    /// Gives the listed items their coarser copies.
    static void AddFarCopies(StaticBatch& batch, const std::vector<std::size_t>& items);

    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<DrawItem> items;
    /// The coarser copies of the items, which their `copies` point into.
    std::vector<CoarserCopy> copies;
    /// How the meshes' triangles lie by side, which items and copies point to.
    std::vector<std::unique_ptr<SideRuns>> sides;
    /// Where the pieces of the items that spread thinly lie, which their `parts` point into.
    std::vector<Bounds> parts;
    int sourceCount = 0;
};

}  // namespace engine
