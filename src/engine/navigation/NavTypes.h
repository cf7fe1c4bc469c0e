#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/base/Math.h"

// The values that pass in and out of navigation meshes and crowds.
namespace engine {

/// A polygon of a navigation mesh; 0 is none.
using NavPolyRef = std::uint32_t;

/// A point on a navigation mesh and the polygon it lies on. With no polygon, the point is the one asked about.
struct NavPoint {
    NavPolyRef polygon = 0;
    Vec3 point{};

    bool IsValid() const { return polygon != 0; }
};

/// Walkable surfaces carry an area from 1 to `kNavAreaCount`, chosen per triangle when the mesh is built; area
/// 0 is never walked. Each area has its own flag, and a filter picks the areas by their flags.
inline constexpr int kNavAreaCount = 16;
inline constexpr std::uint8_t kNavGroundArea = 1;

constexpr std::uint16_t NavAreaFlag(int area) {
    return area >= 1 && area <= kNavAreaCount ? std::uint16_t(1u << (area - 1)) : 0;
}

/// Which areas a query or an agent may use: those whose flag is included and not excluded.
struct NavFilter {
    std::uint16_t includeFlags = 0xffff;
    std::uint16_t excludeFlags = 0;

    bool operator==(const NavFilter&) const = default;
};

/// The corners of a walk from one point to another. A path that cannot reach its end stops as near as it can.
struct NavPath {
    std::vector<Vec3> corners;
    bool complete = false;
};

/// A navigation mesh that cannot be built or read, with the reason.
class NavMeshError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
