/*
 * Measures a mesh and joins one mesh into another. The queries walk the vertices or indices anew
 * on every call and keep nothing cached, so the lists may be edited freely between calls.
 */
#include "bake/kit/model/Mesh.h"

#include <algorithm>

namespace bake {

engine::Bounds Mesh::ComputeBounds() const {
    engine::Bounds bounds;
    for (const Vertex& vertex : vertices) bounds.Encapsulate(vertex.position);
    return bounds;
}

int Mesh::TriangleCount() const {
    std::size_t count = 0;
    // Divides per primitive, so left-over indices never combine across materials: 7 and 2 indices
    // make 2 triangles.
    for (const Primitive& primitive : primitives) count += primitive.indices.size() / 3;
    return int(count);
}

bool Mesh::HasVertexColors() const {
    // White leaves the texture unchanged, so a mesh that is white throughout can do without
    // colours.
    return std::any_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color != Vec4(1); });
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    // Taken before any vertex is added: with 24 vertices present, index 3 of the other mesh
    // becomes 27.
    const auto base = std::uint32_t(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling;
    // their length is restored below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (Vertex vertex : other.vertices) {
        vertex.position = engine::TransformPoint(transform, vertex.position);
        vertex.normal = engine::Normalized(normalMatrix * vertex.normal);
        vertices.push_back(vertex);
    }
    for (const Primitive& source : other.primitives) {
        auto target = std::find_if(primitives.begin(), primitives.end(),
                                   [&](const Primitive& p) { return p.material == source.material; });
        if (target == primitives.end()) target = primitives.insert(primitives.end(), {source.material, {}});
        for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
            // A mirroring transform turns clockwise into anticlockwise, so the corners swap back.
            const std::uint32_t a = source.indices[i], b = source.indices[i + 1], c = source.indices[i + 2];
            for (std::uint32_t index : mirrored ? std::array{a, c, b} : std::array{a, b, c}) {
                target->indices.push_back(base + index);
            }
        }
    }
    lightmapped = lightmapped || other.lightmapped;
    skinned = skinned || other.skinned;
}

}  // namespace bake
