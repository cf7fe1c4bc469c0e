/*
 * Turns triangles into the bytes of a Detour tile by way of Recast's voxel pipeline.
 * `BuildNavMeshBlob` checks the input, has `MakeConfig` convert the settings to cells, and then
 * passes each stage's result to the next: voxels, open space, regions, contours, polygons, height
 * detail, tile. `BuildLog` goes along with the Recast calls, collecting error lines so that a
 * failed stage can throw with its cause. The stages depend on each other's output and cannot be
 * reordered.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace engine {
namespace {

// Makes a stateless `unique_ptr` deleter out of one of Recast's free functions, so that each
// intermediate result is released when a later stage throws.
template <auto Free>
struct Freer {
    template <class T>
    void operator()(T* pointer) const {
        Free(pointer);
    }
};

using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcFreePolyMeshDetail>>;

/// Keeps Recast's error lines for the message of a failed build.
class BuildLog : public rcContext {
public:
    BuildLog() : rcContext(true) {}

    // Meant to wrap a stage's result: `step` completes the sentence "Could not ...", followed by
    // the errors logged so far, if there are any.
    void Require(bool done, const char* step) const {
        if (!done) throw NavMeshError(std::string("Could not ") + step + (errors.empty() ? "" : ": " + errors));
    }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // Warnings and progress lines are dropped, so the thrown message holds nothing but errors.
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(message, std::size_t(std::max(length, 0)));
    }

private:
    std::string errors;
};

// Converts world units to whole cells, rounding against the agent: height and radius go up, climb
// goes down. With the defaults, a radius of 0.3 over cells of 0.2 is 1.5, which becomes 2 cells.
rcConfig MakeConfig(const NavMeshBuildSettings& settings) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes; both
    // values are divisors below.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0)) {
        throw NavMeshError("A navigation mesh needs cells of some size");
    }
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    config.walkableHeight = int(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = int(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = int(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = int(settings.edgeMaxLength / config.cs);
    config.maxSimplificationError = settings.edgeMaxError;
    // The settings give a width in cells but Recast wants an area: 8 across becomes 64 cells, and
    // a merge size of 20 becomes 400.
    config.minRegionArea = settings.regionMinSize * settings.regionMinSize;
    config.mergeRegionArea = settings.regionMergeSize * settings.regionMergeSize;
    config.maxVertsPerPoly = std::clamp(settings.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
    // Zero turns off height sampling inside polygons. The default of 6 cells gives 0.2 * 6 = 1.2
    // world units between samples.
    config.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0 : config.cs * settings.detailSampleDistance;
    config.detailSampleMaxError = config.ch * settings.detailSampleMaxError;
    return config;
}

}  // namespace

std::vector<std::uint8_t> BuildNavMeshBlob(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    // Step 1: the input as Recast takes it.
    const int triangleCount = int(source.indices.size() / 3);
    if (triangleCount == 0) throw NavMeshError("A navigation mesh needs triangles");
    if (!source.areas.empty() && int(source.areas.size()) != triangleCount) {
        throw NavMeshError("A navigation mesh needs one area a triangle");
    }
    std::vector<float> vertices;
    for (const Vec3& vertex : source.vertices) vertices.insert(vertices.end(), {vertex.x, vertex.y, vertex.z});
    std::vector<int> triangles;
    // Indices left over after the last whole triangle are ignored: 7 indices make 2 triangles, and
    // 6 are read.
    for (const std::uint32_t index : source.indices.first(std::size_t(triangleCount) * 3)) {
        if (index >= source.vertices.size()) throw NavMeshError("A navigation mesh index is past its vertices");
        triangles.push_back(int(index));
    }
    std::vector<unsigned char> areas(source.areas.begin(), source.areas.end());
    if (areas.empty()) areas.assign(std::size_t(triangleCount), kNavGroundArea);
    // Area 0 passes, because it marks a triangle as an obstacle.
    if (std::any_of(areas.begin(), areas.end(), [](unsigned char area) { return area > kNavAreaCount; })) {
        throw NavMeshError("A navigation mesh area is out of range");
    }
    const int vertexCount = int(source.vertices.size());

    rcConfig config = MakeConfig(settings);
    // The grid's size is worked out from these bounds, so they have to be set first.
    rcCalcBounds(vertices.data(), vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    BuildLog log;

    // Step 2: the solid voxels, keeping only what an agent can stand on and fit under.
    Heightfield solid(rcAllocHeightfield());
    log.Require(solid && rcCreateHeightfield(&log, *solid, config.width, config.height, config.bmin, config.bmax,
                                             config.cs, config.ch),
                "make the voxel grid");
    // Sets the area of triangles that are too steep, or that face down, to 0. They are still
    // rasterised below and so go on blocking the space. It has to come first, as the voxels take
    // their areas from the triangles.
    rcClearUnwalkableTriangles(&log, config.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                               triangleCount, areas.data());
    log.Require(rcRasterizeTriangles(&log, vertices.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                                     *solid, config.walkableClimb),
                "voxelise the triangles");
    // Makes low obstacles such as kerbs walkable when they are within climbing height. It runs
    // before the ledge filter because it would otherwise undo that filter's work.
    rcFilterLowHangingWalkableObstacles(&log, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, config.walkableHeight, *solid);

    // Step 3: the open space above it, kept clear of walls, cut into regions.
    CompactHeightfield open(rcAllocCompactHeightfield());
    log.Require(open && rcBuildCompactHeightfield(&log, config.walkableHeight, config.walkableClimb, *solid, *open),
                "find the walkable space");
    // The later stages read only `open`, so the voxel grid's memory is given back early.
    solid.reset();
    log.Require(rcErodeWalkableArea(&log, config.walkableRadius, *open), "keep agents clear of walls");
    // `rcBuildRegions` grows its regions from these distances and cannot do without them. They are
    // measured after the erosion so that they describe the narrowed space.
    log.Require(rcBuildDistanceField(&log, *open), "measure the walkable space");
    // The border size is 0 because the tile stands alone, with no neighbours to overlap.
    log.Require(rcBuildRegions(&log, *open, 0, config.minRegionArea, config.mergeRegionArea),
                "divide the walkable space");

    // Step 4: polygons round the regions, with the ground's height in detail.
    ContourSet contours(rcAllocContourSet());
    log.Require(contours && rcBuildContours(&log, *open, config.maxSimplificationError, config.maxEdgeLen, *contours),
                "trace the regions");
    PolyMesh polygons(rcAllocPolyMesh());
    log.Require(polygons && rcBuildPolyMesh(&log, *contours, config.maxVertsPerPoly, *polygons), "build polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    log.Require(detail && rcBuildPolyMeshDetail(&log, *polygons, *open, config.detailSampleDist,
                                                config.detailSampleMaxError, *detail),
                "follow the ground's height");
    // Recast does not treat an empty mesh as an error, so the stages above can all succeed without
    // giving a polygon.
    if (polygons->npolys == 0) throw NavMeshError("Nothing in the navigation mesh's triangles is walkable");
    // Query filters match flags, not areas, and a polygon with no flag is refused by every filter.
    // Area 3 gets 1 << 2, which is 4.
    for (int i = 0; i < polygons->npolys; ++i) polygons->flags[i] = NavAreaFlag(polygons->areas[i]);

    // Step 5: the tile.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in `config`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::copy_n(polygons->bmin, 3, params.bmin);
    std::copy_n(polygons->bmax, 3, params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // The tree of boxes lets Detour find polygons near a point without testing each one.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        throw NavMeshError("Could not pack the navigation mesh; it may have too many vertices for one tile");
    }
    std::vector<std::uint8_t> blob(data, data + size);
    // Detour allocated `data`, so its own `dtFree` must release it once the bytes are copied.
    dtFree(data);
    return blob;
}

}  // namespace engine
