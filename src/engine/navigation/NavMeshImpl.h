/*
 * Holds the Detour objects behind `NavMesh` and converts its filters, keeping Detour's headers out
 * of `NavMesh.h`.
 */
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/navigation/NavMesh.h"

namespace engine {

struct DetourMeshFreer {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};

struct DetourQueryFreer {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

/// Detour's view of a navigation mesh. Only the navigation sources include this.
struct NavMesh::Impl {
    // Declared before `query`, which points into the mesh: members are destroyed in reverse order,
    // so the query goes first.
    std::unique_ptr<dtNavMesh, DetourMeshFreer> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourQueryFreer> query;
};

inline dtQueryFilter ToDetour(const NavFilter& filter) {
    dtQueryFilter detour;
    detour.setIncludeFlags(filter.includeFlags);
    detour.setExcludeFlags(filter.excludeFlags);
    return detour;
}

}  // namespace engine
