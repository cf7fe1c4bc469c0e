#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/navigation/NavTypes.h"

namespace engine {

/// A navigation mesh read from its data, and the queries that agents and game code make of it. Main thread only.
class NavMesh {
public:
    /// Reads what `BuildNavMeshBlob` made. Throws `NavMeshError` saying what is wrong with a blob that is not.
    explicit NavMesh(std::span<const std::uint8_t> blob);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The mesh point nearest to `point` within a box of these half-extents round it, on an area the filter allows.
    NavPoint FindNearest(Vec3 point, Vec3 halfExtents, const NavFilter& filter = {}) const;
    /// The corners of the shortest walk between the mesh points nearest to `from` and `to`; no corners when
    /// either has no mesh point within the half-extents.
    NavPath FindPath(Vec3 from, Vec3 to, Vec3 halfExtents, const NavFilter& filter = {}) const;

    Bounds GetBounds() const;
    int PolygonCount() const;

    /// The polygons' edges, for drawing the mesh: each shared edge once in `inner`, the mesh's rim in `outer`.
    struct Outline {
        std::vector<std::pair<Vec3, Vec3>> inner;
        std::vector<std::pair<Vec3, Vec3>> outer;
    };
    Outline GetOutline() const;

    struct Impl;
    Impl& Internals() const { return *impl; }

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
