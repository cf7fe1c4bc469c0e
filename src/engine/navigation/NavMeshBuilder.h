#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/navigation/NavTypes.h"

// Turns level geometry into navigation mesh data. The baker runs it; so do tests, on small scenes of their own.
namespace engine {

/// Triangles of everything that stands or can be walked on, front faces wound clockwise.
struct NavMeshSource {
    std::span<const Vec3> vertices;
    std::span<const std::uint32_t> indices;
    /// One area a triangle (see `NavAreaFlag`); empty gives every triangle `kNavGroundArea`. A triangle of area 0,
    /// or one too steep to walk, is only an obstacle.
    std::span<const std::uint8_t> areas;
};

/// How finely the surfaces are sampled, and the smallest agent that walks them.
struct NavMeshBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentHeight = 1.8f;
    /// Walls are kept this far from the walkable edge.
    float agentRadius = 0.3f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;
    /// Islands smaller than this many cells across are dropped; regions smaller than the merge size are joined.
    int regionMinSize = 8;
    int regionMergeSize = 20;
    float edgeMaxLength = 12;
    float edgeMaxError = 1.3f;
    int vertsPerPoly = 6;
    /// In cells, and in cell heights: how closely the mesh follows the height of the ground.
    float detailSampleDistance = 6;
    float detailSampleMaxError = 1;
};

/// Builds one tile of navigation mesh data, the contents of a `.nav` file. The same input gives the same bytes.
/// Throws `NavMeshError` for bad input, or when nothing is walkable.
std::vector<std::uint8_t> BuildNavMeshBlob(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});

}  // namespace engine
