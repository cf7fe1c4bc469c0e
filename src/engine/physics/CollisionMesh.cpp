/*
 * Checks and copies triangle data, then builds the Bullet shape that mesh colliders share.
 * Bullet's index array refers to the copied vectors rather than owning its data, so they must stay
 * unchanged for as long as the shape lives.
 */
#include "engine/physics/CollisionMesh.h"

#include <stdexcept>

#include "engine/physics/CollisionMeshImpl.h"

namespace engine {
namespace {

// A thin skin round the triangles keeps contacts steady without lifting what rests on them visibly.
constexpr btScalar kMeshMargin = 0.01f;

}  // namespace

CollisionMesh::CollisionMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices)
    : impl(std::make_unique<Impl>()) {
    if (indices.size() % 3 != 0) throw std::invalid_argument("A collision mesh needs three indices a triangle");
    for (const std::uint32_t index : indices) {
        // An index equal to the vertex count is already too large: with 4 vertices the last valid
        // index is 3.
        if (index >= vertices.size()) throw std::invalid_argument("A collision mesh index is past its vertices");
        impl->indices.push_back(int(index));
    }
    for (const Vec3& vertex : vertices) {
        impl->vertices.insert(impl->vertices.end(), {vertex.x, vertex.y, vertex.z});
        impl->bounds.Encapsulate(vertex);
    }
    // Without triangles the shape stays null, though the bounds still cover any vertices given.
    if (impl->indices.empty()) return;

    btIndexedMesh part;
    part.m_numTriangles = int(impl->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(impl->indices.data());
    // Strides are in bytes from one triangle or vertex to the next; with 4-byte ints a triangle
    // takes 12.
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(impl->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    impl->triangles = std::make_unique<btTriangleIndexVertexArray>();
    impl->triangles->addIndexedMesh(part, PHY_INTEGER);
    impl->shape = std::make_unique<btBvhTriangleMeshShape>(impl->triangles.get(), true);
    impl->shape->setMargin(kMeshMargin);
}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
CollisionMesh::~CollisionMesh() = default;

int CollisionMesh::TriangleCount() const {
    return int(impl->indices.size() / 3);
}

Bounds CollisionMesh::LocalBounds() const {
    return impl->bounds;
}

}  // namespace engine
