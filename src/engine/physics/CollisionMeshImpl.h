#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/CollisionMesh.h"

namespace engine {

/// Bullet's view of a collision mesh. Only the physics sources include this.
struct CollisionMesh::Impl {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    Bounds bounds;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    /// None for a mesh without triangles.
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

}  // namespace engine
