/*
 * Builds six inward-facing planes from a view-projection matrix and tests boxes against them, one
 * corner per plane.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum Frustum::FromMatrix(const Mat4& viewProjection) {
    // GLM stores columns, so the transpose gives rows. Clip test -w <= x, for one, becomes dot(row
    // 3 + row 0, point) >= 0.
    const Mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    frustum.planes[0] = rows[3] + rows[0];
    frustum.planes[1] = rows[3] - rows[0];
    frustum.planes[2] = rows[3] + rows[1];
    frustum.planes[3] = rows[3] - rows[1];
    frustum.planes[4] = rows[3] + rows[2];
    frustum.planes[5] = rows[3] - rows[2];
    // Unit normals make the plane test a true distance.
    for (Vec4& plane : frustum.planes) plane /= glm::length(Vec3(plane));
    return frustum;
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.IsEmpty()) return false;
    for (const Vec4& plane : planes) {
        // The corner furthest along the plane's normal.
        const Vec3 corner{plane.x >= 0 ? box.max.x : box.min.x, plane.y >= 0 ? box.max.y : box.min.y,
                          plane.z >= 0 ? box.max.z : box.min.z};
        if (glm::dot(Vec3(plane), corner) + plane.w < 0) return false;
    }
    return true;
}

}  // namespace engine
