#pragma once

#include <cstdint>
#include <vector>

#include "bake/kit/model/Mesh.h"

namespace bake {

/// Triangles gathered for ray queries, in one bounding-volume hierarchy. Add everything, then `Build` once.
class RayScene {
public:
    /// Adds the mesh's triangles moved by `transform`.
    void Add(const Mesh& mesh, const Mat4& transform = Mat4(1));
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    void Build();

    /// Whether anything lies on the ray from `origin` along the unit `direction` within `maxDistance`.
    bool Occluded(Vec3 origin, Vec3 direction, float maxDistance) const;
    /// The distance to the nearest hit within `maxDistance`, or a negative number for none.
    float Hit(Vec3 origin, Vec3 direction, float maxDistance) const;
    std::size_t TriangleCount() const { return triangles.size(); }

private:
    struct Triangle {
        Vec3 a, edge1, edge2;
    };
    struct Node {
        Vec3 min{}, max{};
        /// Leaves hold `count` triangles from `first`; inner nodes have their left child next and the right at `first`.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    std::uint32_t BuildNode(std::uint32_t begin, std::uint32_t end, int depth);
    template <bool AnyHit>
    float Trace(Vec3 origin, Vec3 direction, float maxDistance) const;

    std::vector<Triangle> triangles;
    std::vector<Vec3> centres;
    std::vector<Node> nodes;
};

}  // namespace bake
