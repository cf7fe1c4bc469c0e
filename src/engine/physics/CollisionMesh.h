#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/Math.h"

namespace engine {

/// Triangles for mesh colliders, built once and shared by every collider that uses them, at any scale.
class CollisionMesh {
public:
    /// Three indices to a triangle, front faces wound clockwise. Throws `std::invalid_argument` for an index
    /// past the vertices or a count that is not a multiple of three.
    CollisionMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices);
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    int TriangleCount() const;
    Bounds LocalBounds() const;

    struct Impl;
    const Impl& Internals() const { return *impl; }

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
