/*
 * Answers ray queries over a triangle soup by walking a tree of boxes. Adding only fills the
 * `triangles` and `centres` arrays; `Build` then reorders both together, so that each leaf is a
 * plain range, and writes the nodes depth first. Until `Build` has run there are no nodes and
 * every query reports no hit. Both queries share one `Trace`, which changes nothing, so several
 * threads may ask at once after building.
 */
#include "bake/kit/light/RayScene.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bake {

// Copies the moved corners, so later changes to the mesh do not reach the scene. Indices left over
// after the last full three are ignored.
void RayScene::Add(const Mesh& mesh, const Mat4& transform) {
    for (const Primitive& primitive : mesh.primitives) {
        for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
            const auto corner = [&](std::size_t k) {
                return Vec3(transform * Vec4(mesh.vertices[primitive.indices[i + k]].position, 1));
            };
            AddTriangle(corner(0), corner(1), corner(2));
        }
    }
}

// Stores one corner and two edges, the form the intersection test uses. The centre must go in at
// the same index, as `BuildNode` looks both up together.
void RayScene::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    triangles.push_back({a, b - a, c - a});
    centres.push_back((a + b + c) / 3.0f);
}

void RayScene::Build() {
    nodes.clear();
    if (triangles.empty()) return;
    // Only an estimate; the vector may still grow, which is why `BuildNode` goes through
    // `nodes[index]` and holds no reference across its recursion.
    nodes.reserve(triangles.size() * 2 / 3 + 1);
    BuildNode(0, std::uint32_t(triangles.size()), 0);
}

std::uint32_t RayScene::BuildNode(std::uint32_t begin, std::uint32_t end, int depth) {
    const auto index = std::uint32_t(nodes.size());
    nodes.emplace_back();
    Vec3 min(1e30f), max(-1e30f), centreMin(1e30f), centreMax(-1e30f);
    for (std::uint32_t i = begin; i < end; ++i) {
        const Triangle& t = triangles[i];
        for (const Vec3 p : {t.a, t.a + t.edge1, t.a + t.edge2}) {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        centreMin = glm::min(centreMin, centres[i]);
        centreMax = glm::max(centreMax, centres[i]);
    }
    nodes[index].min = min;
    nodes[index].max = max;
    const Vec3 extent = centreMax - centreMin;
    // Coinciding centres cannot be told apart by a split, so they end in one leaf whatever their
    // number. The depth limit bounds the stack in `Trace`: each inner node adds one entry net, so
    // at most 42 of its 96 places are used.
    if (end - begin <= 4 || depth > 40 || std::max({extent.x, extent.y, extent.z}) < 1e-5f) {
        nodes[index].first = begin;
        nodes[index].count = end - begin;
        return index;
    }
    // Split at the middle of the longest side of the centres' box; a lopsided split falls back to the median.
    const int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
    // Centres at 0, 1, 2 and 9 have their middle at 4.5, which puts three on one side and one on
    // the other.
    const float middle = (centreMin[axis] + centreMax[axis]) / 2;
    std::vector<std::uint32_t> order(end - begin);
    std::iota(order.begin(), order.end(), begin);
    auto split = std::partition(order.begin(), order.end(), [&](std::uint32_t i) { return centres[i][axis] < middle; });
    // An empty side would hand the same range down again. At least five triangles are left here,
    // so the median gives both sides some.
    if (split == order.begin() || split == order.end()) {
        split = order.begin() + std::ptrdiff_t(order.size() / 2);
        std::nth_element(order.begin(), split, order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return centres[a][axis] < centres[b][axis]; });
    }
    // `order` holds positions from before the move, so the sorted range is gathered aside first
    // and then copied back.
    std::vector<Triangle> sortedTriangles;
    std::vector<Vec3> sortedCentres;
    sortedTriangles.reserve(order.size());
    sortedCentres.reserve(order.size());
    for (const std::uint32_t i : order) {
        sortedTriangles.push_back(triangles[i]);
        sortedCentres.push_back(centres[i]);
    }
    std::copy(sortedTriangles.begin(), sortedTriangles.end(), triangles.begin() + begin);
    std::copy(sortedCentres.begin(), sortedCentres.end(), centres.begin() + begin);
    const auto middleIndex = begin + std::uint32_t(split - order.begin());
    // Must come before the right child: the left one then lands at `index + 1`, where `Trace`
    // expects it.
    BuildNode(begin, middleIndex, depth + 1);
    // The right side of an assignment is evaluated first, so `nodes[index]` is looked up after the
    // recursion may have moved the vector.
    nodes[index].first = BuildNode(middleIndex, end, depth + 1);
    nodes[index].count = 0;
    return index;
}

namespace {

// Intersects the distances at which the ray is between each pair of faces. Spans of 2 to 4 in x
// and 1 to 3 in y overlap from 2 to 3, a hit. Starting at 0 drops boxes behind the origin, and
// `maxDistance` drops those too far off.
bool HitsBox(Vec3 min, Vec3 max, Vec3 origin, Vec3 inverse, float maxDistance) {
    const Vec3 t0 = (min - origin) * inverse;
    const Vec3 t1 = (max - origin) * inverse;
    const Vec3 near = glm::min(t0, t1);
    const Vec3 far = glm::max(t0, t1);
    const float enter = std::max({near.x, near.y, near.z, 0.0f});
    const float leave = std::min({far.x, far.y, far.z, maxDistance});
    return enter <= leave;
}

}  // namespace

template <bool AnyHit>
float RayScene::Trace(Vec3 origin, Vec3 direction, float maxDistance) const {
    if (nodes.empty()) return -1;
    // Replaces near-zero parts, since an infinite inverse times a zero offset would give NaN in
    // the box test.
    const Vec3 inverse(1 / (std::abs(direction.x) > 1e-12f ? direction.x : 1e-12f),
                       1 / (std::abs(direction.y) > 1e-12f ? direction.y : 1e-12f),
                       1 / (std::abs(direction.z) > 1e-12f ? direction.z : 1e-12f));
    float nearest = maxDistance;
    bool found = false;
    std::uint32_t stack[96];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes[stack[--top]];
        // Tests against the nearest hit so far, so each hit found prunes more boxes.
        if (!HitsBox(node.min, node.max, origin, inverse, nearest)) continue;
        if (node.count == 0) {
            const auto self = std::uint32_t(&node - nodes.data());
            stack[top++] = node.first;
            // Pushed last, so the left child is visited first.
            stack[top++] = self + 1;
            continue;
        }
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            const Triangle& t = triangles[i];
            const Vec3 p = glm::cross(direction, t.edge2);
            const float determinant = glm::dot(t.edge1, p);
            // The ray runs nearly parallel to the triangle. Taking the absolute value lets both
            // faces of a triangle block rays.
            if (std::abs(determinant) < 1e-10f) continue;
            const float inverseDeterminant = 1 / determinant;
            const Vec3 s = origin - t.a;
            const float u = glm::dot(s, p) * inverseDeterminant;
            if (u < 0 || u > 1) continue;
            const Vec3 q = glm::cross(s, t.edge1);
            const float v = glm::dot(direction, q) * inverseDeterminant;
            if (v < 0 || u + v > 1) continue;
            const float distance = glm::dot(t.edge2, q) * inverseDeterminant;
            if (distance > 1e-4f && distance < nearest) {
                // For a shadow the first hit found is enough, though it need not be the nearest.
                if constexpr (AnyHit) return distance;
                nearest = distance;
                found = true;
            }
        }
    }
    return found ? nearest : -1;
}

// Accepted hits lie beyond 1e-4 and a miss is -1, so the sign alone tells them apart.
bool RayScene::Occluded(Vec3 origin, Vec3 direction, float maxDistance) const {
    return Trace<true>(origin, direction, maxDistance) >= 0;
}

float RayScene::Hit(Vec3 origin, Vec3 direction, float maxDistance) const {
    return Trace<false>(origin, direction, maxDistance);
}

}  // namespace bake
