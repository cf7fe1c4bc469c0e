#pragma once

#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Environment.h"

namespace engine {

/// The sky's clouds, each a few overlapping round puffs low over the horizon, the same for the same seed. A puff is
/// its direction and its reach: (x, y, z, 1 / (1 - cos(radius))), since the sky shader compares 1 - cos(angle)
/// against the reach, and a puff covers no pixel further than its radius from it.
std::vector<Vec4> CloudPuffs(const Sky& sky);

/// The puffs that reach into a view round `forward` whose corners lie `halfAngleDegrees` from it. The others add to
/// no pixel's cover there, so leaving them out of the shader's loop changes nothing that is drawn.
std::vector<Vec4> PuffsInView(std::span<const Vec4> puffs, Vec3 forward, float halfAngleDegrees);

}  // namespace engine
