#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

// The baker works in game space, like the engine: left-handed, +y up, +z forward, metres.
namespace bake {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// One corner of a mesh with everything a vertex can carry.
struct Vertex {
    Vec3 position{};
    Vec3 normal{0, 1, 0};
    Vec2 uv0{};
    /// The lightmap's coordinates, in the mesh's own [0, 1] square.
    Vec2 uv1{};
    /// Shown as it is: it multiplies the texture.
    Vec4 color{1};
    std::array<std::uint16_t, 4> joints{};
    Vec4 weights{1, 0, 0, 0};

    bool operator==(const Vertex&) const = default;
};

/// Triangles that share one material.
struct Primitive {
    int material = 0;
    /// Three to a triangle, clockwise seen from the front.
    std::vector<std::uint32_t> indices;
};

/// Triangles in game space, split by material. Built by `MeshBuilder`, written by `GlbWriter`.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<Primitive> primitives;
    /// Whether `Vertex::uv1` holds a lightmap unwrap, to be written as TEXCOORD_1.
    bool lightmapped = false;
    /// Whether joints and weights are meant, to be written as JOINTS_0 and WEIGHTS_0.
    bool skinned = false;

    engine::Bounds ComputeBounds() const;
    int TriangleCount() const;
    bool HasVertexColors() const;
    /// Adds another mesh's triangles, moved by `transform`, merging primitives of the same material.
    void Append(const Mesh& other, const Mat4& transform = Mat4(1));
};

/// The normal of a triangle given clockwise from the front, scaled by twice its area.
inline Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) {
    return glm::cross(b - a, c - a);
}

}  // namespace bake
