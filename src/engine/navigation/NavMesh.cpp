/*
 * Loads one tile of navigation mesh data into Detour and answers questions about it: nearest
 * points, paths, bounds and drawable edges. The constructor passes the bytes through `TileCheck`,
 * gives Detour a copy of its own, then sets up a search query over the finished mesh. `FindPath`
 * builds on `FindNearest`, which ties both ends to polygons before the search starts. The searches
 * are const but share that one query object and its node pool, so two of them must not run at
 * once.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshImpl.h"

namespace engine {
namespace {

/// Search nodes of the mesh's own query: enough for a path across a district.
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxPathCorners = 256;
/// Allows for rounding when a nearest point lies on the edge of the box searched.
constexpr float kBoxTolerance = 1e-4f;
/// No real tile comes near this many of anything; a count above it is a corrupt header.
constexpr int kMaxCount = 1 << 24;

/// Detour trusts the counts and indices inside tile data. These checks stand between it and a corrupt file.
class TileCheck {
public:
    explicit TileCheck(std::span<const std::uint8_t> blob) : blob(blob) {}

    void Run() {
        // The size is tested first because the copy below reads a whole header.
        Require(blob.size() >= sizeof(dtMeshHeader), "it is shorter than a header");
        std::memcpy(&header, blob.data(), sizeof header);
        Require(header.magic == DT_NAVMESH_MAGIC, "it is not navigation mesh data");
        Require(header.version == DT_NAVMESH_VERSION, "it was written by another version");
        // The upper limit also keeps the later sums within `int`: 4 * 16777216 is 67108864, and
        // two counts added together come to less than that.
        for (const int count :
             {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount, header.detailVertCount,
              header.detailTriCount, header.bvNodeCount, header.offMeshConCount, header.offMeshBase}) {
            Require(count >= 0 && count <= kMaxCount, "a count in its header is out of range");
        }
        // Ground polygons come first and links after them: with a base of 10 and 2 links, the
        // count must be 12. `CheckPolygon` relies on this split.
        Require(header.offMeshBase + header.offMeshConCount == header.polyCount, "its polygon counts do not add up");
        // A ground polygon finds its height detail by its own index, so there must be at least one
        // entry for each of them.
        Require(header.detailMeshCount >= header.offMeshBase, "it lacks height detail");
        // Infinities have to be caught here, since a lower bound of minus infinity would pass the
        // order test below.
        Require(Finite(header.bmin, 3) && Finite(header.bmax, 3) && std::isfinite(header.bvQuantFactor),
                "its bounds are not numbers");
        for (int axis = 0; axis < 3; ++axis) Require(header.bmin[axis] <= header.bmax[axis], "its bounds are inverted");

        // The sections follow the header in Detour's fixed order, and each call moves `offset`
        // past its own. Swapping two calls or leaving one out would make the rest read the wrong
        // bytes.
        std::size_t offset = Align(sizeof(dtMeshHeader));
        const auto vertices = Section<float>(offset, 3 * header.vertCount);
        const auto polygons = Section<dtPoly>(offset, header.polyCount);
        // The result is dropped on purpose: the call checks that the links fit and steps over
        // them. Detour fills this section itself when it adds the tile.
        Section<dtLink>(offset, header.maxLinkCount);
        const auto details = Section<dtPolyDetail>(offset, header.detailMeshCount);
        const auto detailVertices = Section<float>(offset, 3 * header.detailVertCount);
        const auto detailTriangles = Section<std::uint8_t>(offset, 4 * header.detailTriCount);
        const auto nodes = Section<dtBVNode>(offset, header.bvNodeCount);
        const auto connections = Section<dtOffMeshConnection>(offset, header.offMeshConCount);

        Require(
            Finite(vertices.data(), 3 * header.vertCount) && Finite(detailVertices.data(), 3 * header.detailVertCount),
            "a vertex is not a number");
        for (int i = 0; i < header.polyCount; ++i) CheckPolygon(polygons[i], i, details, detailTriangles);
        for (int i = 0; i < header.bvNodeCount; ++i) {
            const dtBVNode& node = nodes[i];
            // A value of 0 or more is a polygon's index. A negative one tells the tree walk how
            // many nodes to skip, so its size is held to the node count.
            Require(node.i < header.polyCount && node.i >= -header.bvNodeCount, "a search box is out of range");
        }
        for (int i = 0; i < header.offMeshConCount; ++i) {
            const dtOffMeshConnection& connection = connections[i];
            Require(connection.poly >= header.offMeshBase && connection.poly < header.polyCount,
                    "a link names a polygon it does not have");
            Require(Finite(connection.pos, 6), "a link's ends are not numbers");
        }
    }

private:
    static void Require(bool holds, const char* reason) {
        if (!holds) throw NavMeshError(std::string("The navigation mesh cannot be read: ") + reason);
    }

    static bool Finite(const float* values, int count) {
        for (int i = 0; i < count; ++i) {
            if (!std::isfinite(values[i])) return false;
        }
        return true;
    }

    static std::size_t Align(std::size_t size) { return std::size_t(dtAlign4(int(size))); }

    /// A copy of the section of `count` items at `offset`, which moves past it. Copies, since the data itself
    /// need not be aligned.
    template <class T>
    std::vector<T> Section(std::size_t& offset, int count) const {
        const std::size_t size = sizeof(T) * std::size_t(count);
        const std::size_t start = offset;
        offset += Align(size);
        // Tested before the vector is made, so a large count in a short file throws here instead
        // of allocating and reading past the end.
        Require(offset <= blob.size(), "it is cut short");
        std::vector<T> items(static_cast<std::size_t>(count));
        if (size > 0) std::memcpy(items.data(), blob.data() + start, size);
        return items;
    }

    // Tests one polygon against the header's counts, which `Run` must have read and checked
    // already. The index alone decides whether it should be ground or a link.
    void CheckPolygon(const dtPoly& polygon, int index, const std::vector<dtPolyDetail>& details,
                      const std::vector<std::uint8_t>& triangles) const {
        const bool isLink = index >= header.offMeshBase;
        Require(polygon.getType() == (isLink ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND),
                "a polygon is of the wrong kind");
        Require(isLink ? polygon.vertCount == 2 : polygon.vertCount >= 3 && polygon.vertCount <= DT_VERTS_PER_POLYGON,
                "a polygon has the wrong number of corners");
        for (int j = 0; j < polygon.vertCount; ++j) {
            Require(polygon.verts[j] < header.vertCount, "a polygon's corner is out of range");
            const unsigned neighbour = polygon.neis[j];
            // A neighbour inside the tile is stored as its index plus one, leaving 0 for none: 5
            // means polygon 4. That is why a value equal to `polyCount` is still in range.
            Require(neighbour == 0 || (neighbour & DT_EXT_LINK) != 0 || int(neighbour) <= header.polyCount,
                    "a polygon's neighbour is out of range");
        }
        // Links have no height detail, and `details` may hold no entry at their index, so the
        // lookup below is for ground only.
        if (isLink) return;
        const dtPolyDetail& detail = details[index];
        // Widened before adding, so that a huge base cannot wrap round to a small sum.
        Require(std::size_t(detail.vertBase) + detail.vertCount <= std::size_t(header.detailVertCount) &&
                    std::size_t(detail.triBase) + detail.triCount <= std::size_t(header.detailTriCount),
                "a polygon's height detail is out of range");
        for (int t = 0; t < detail.triCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                // Numbers below `vertCount` are the polygon's own corners and the rest are its
                // detail vertices: 4 corners and 2 extra vertices allow 0 to 5. The fourth byte of
                // a triangle holds flags, not a corner, so it is left out.
                Require(triangles[(detail.triBase + t) * 4 + k] < polygon.vertCount + detail.vertCount,
                        "a height triangle's corner is out of range");
            }
        }
    }

    std::span<const std::uint8_t> blob;
    dtMeshHeader header{};
};

Vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

NavMesh::NavMesh(std::span<const std::uint8_t> blob) : impl(std::make_unique<Impl>()) {
    TileCheck(blob).Run();
    // Detour keeps the data and frees it with the mesh.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(blob.size()), DT_ALLOC_PERM));
    if (!data) throw NavMeshError("Out of memory for a navigation mesh");
    std::memcpy(data, blob.data(), blob.size());
    impl->mesh.reset(dtAllocNavMesh());
    // The mesh owns `data` only once `init` succeeds, hence the `dtFree` on failure. The throw
    // further down needs none, because `impl` then frees the mesh and the data with it.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, int(blob.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw NavMeshError("The navigation mesh cannot be read: Detour refuses its data");
    }
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kQueryNodes))) {
        throw NavMeshError("Out of memory for navigation queries");
    }
}

// Defaulted here because `Impl` is incomplete in the header, where `unique_ptr` could not delete
// it.
NavMesh::~NavMesh() = default;

NavPoint NavMesh::FindNearest(Vec3 point, Vec3 halfExtents, const NavFilter& filter) const {
    const dtQueryFilter detour = ToDetour(filter);
    // Returned as it is, with polygon 0, when nothing suitable is found.
    NavPoint found{.point = point};
    float nearest[3] = {point.x, point.y, point.z};
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef polygon = 0;
    // Detour picks polygons by their bounding boxes, so the point it gives can lie outside the box asked about.
    if (dtStatusSucceed(impl->query->findNearestPoly(center, extents, &detour, &polygon, nearest)) && polygon &&
        glm::all(glm::lessThanEqual(glm::abs(ToVec(nearest) - point), halfExtents + kBoxTolerance))) {
        // With half-extents of 2 round x = 0, a point at x = 2.00005 gets here through the
        // tolerance, while one at 2.5 does not.
        found = {polygon, ToVec(nearest)};
    }
    return found;
}

// Works in two stages: `findPath` gives the run of polygons to cross, then `findStraightPath`
// pulls a line tight through them to get the corners.
NavPath NavMesh::FindPath(Vec3 from, Vec3 to, Vec3 halfExtents, const NavFilter& filter) const {
    const NavPoint start = FindNearest(from, halfExtents, filter);
    const NavPoint end = FindNearest(to, halfExtents, filter);
    if (!start.IsValid() || !end.IsValid()) return {};
    const dtQueryFilter detour = ToDetour(filter);
    std::array<dtPolyRef, kMaxPathPolygons> polygons{};
    int polygonCount = 0;
    const float startPoint[3] = {start.point.x, start.point.y, start.point.z};
    float endPoint[3] = {end.point.x, end.point.y, end.point.z};
    const dtStatus status = impl->query->findPath(start.polygon, end.polygon, startPoint, endPoint, &detour,
                                                  polygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return {};
    NavPath path;
    // A run cut off at `kMaxPathPolygons` stops on some other polygon, so it counts as incomplete
    // just as an unreachable end does.
    path.complete = polygons[polygonCount - 1] == end.polygon && !(status & DT_PARTIAL_RESULT);
    if (!path.complete) {
        const float wanted[3] = {end.point.x, end.point.y, end.point.z};
        // The real end is not on the last polygon reached, so the walk is aimed at the nearest
        // point that is.
        impl->query->closestPointOnPoly(polygons[polygonCount - 1], wanted, endPoint, nullptr);
    }
    std::array<float, 3 * kMaxPathCorners> corners{};
    int cornerCount = 0;
    impl->query->findStraightPath(startPoint, endPoint, polygons.data(), polygonCount, corners.data(), nullptr, nullptr,
                                  &cornerCount, kMaxPathCorners);
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVec(&corners[3 * i]));
    return path;
}

Bounds NavMesh::GetBounds() const {
    // The cast to const picks Detour's public `getTile`; the non-const overload is private. Tile 0
    // is the only one, as the mesh is made from a single tile's data.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl->mesh.get())->getTile(0);
    Bounds bounds;
    if (tile && tile->header) {
        bounds.Encapsulate(ToVec(tile->header->bmin));
        bounds.Encapsulate(ToVec(tile->header->bmax));
    }
    return bounds;
}

NavMesh::Outline NavMesh::GetOutline() const {
    Outline outline;
    const dtNavMesh& mesh = *impl->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& polygon = tile->polys[p];
            if (polygon.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int j = 0; j < polygon.vertCount; ++j) {
                const std::uint16_t neighbour = polygon.neis[j];
                // An edge shared inside the tile is drawn by the polygon with the lower index only.
                const bool inside = (neighbour & DT_EXT_LINK) == 0 && neighbour != 0;
                // Take polygons 3 and 7 sharing an edge. At 3 the stored neighbour is 8, and 7 < 3
                // fails, so the edge is kept; at 7 it is 4, and 3 < 7 skips it.
                if (inside && neighbour - 1 < p) continue;
                const float* a = &tile->verts[polygon.verts[j] * 3];
                // The remainder closes the loop: in a polygon of 4 corners, edge 3 runs from
                // corner 3 back to corner 0.
                const float* b = &tile->verts[polygon.verts[(j + 1) % polygon.vertCount] * 3];
                (neighbour == 0 ? outline.outer : outline.inner).emplace_back(ToVec(a), ToVec(b));
            }
        }
    }
    return outline;
}

// Links are counted too, since `polyCount` covers them as well as the ground.
int NavMesh::PolygonCount() const {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl->mesh.get())->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

}  // namespace engine
