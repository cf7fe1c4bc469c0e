#pragma once

#include "engine/base/Math.h"

namespace engine {

/// The six planes of a view volume, facing inward, for culling boxes.
struct Frustum {
    Vec4 planes[6]{};

    /// From a projection times view matrix whose clip depth runs from -w to w.
    static Frustum FromMatrix(const Mat4& viewProjection);
    /// False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const;
};

}  // namespace engine
