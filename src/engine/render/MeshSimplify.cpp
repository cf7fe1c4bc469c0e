// Far copies of meshes by edge collapse: each vertex sums the planes of the triangles around it, and an edge
// costs the squared distance that moving one end onto the other puts between the surface and those planes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <queue>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

/// The weighted sum of squared distances to a set of planes, as a symmetric 4 x 4 matrix (its upper half), and
/// the sum of the weights, so that the mean squared distance can be told.
struct Quadric {
    std::array<double, 10> q{};
    double weight = 0;

    static Quadric Plane(glm::dvec3 normal, double offset, double weight) {
        const double a = normal.x, b = normal.y, c = normal.z, d = offset;
        Quadric plane;
        plane.q = {a * a, a * b, a * c, a * d, b * b, b * c, b * d, c * c, c * d, d * d};
        for (double& value : plane.q) value *= weight;
        plane.weight = weight;
        return plane;
    }
    Quadric& operator+=(const Quadric& other) {
        for (std::size_t i = 0; i < q.size(); ++i) q[i] += other.q[i];
        weight += other.weight;
        return *this;
    }
    double At(Vec3 point) const {
        const double x = point.x, y = point.y, z = point.z;
        return q[0] * x * x + 2 * q[1] * x * y + 2 * q[2] * x * z + 2 * q[3] * x + q[4] * y * y + 2 * q[5] * y * z +
               2 * q[6] * y + q[7] * z * z + 2 * q[8] * z + q[9];
    }
};

/// Open and torn edges weigh more than the faces, so that outlines and the ends of parts stay where they are.
constexpr double kEdgeWeight = 8;
/// Two faces on an edge whose facings' cosine is below this meet at a hard edge; below the second, back to back.
constexpr float kCrease = 0.5f;
constexpr float kBackToBack = -0.9f;

struct Triangle {
    std::array<uint32_t, 3> corner;  // the point each corner stands on now
    std::array<uint32_t, 3> vertex;  // the vertex each corner had, for its picture coordinates, colour and normal
    int submesh = 0;
    bool alive = true;
    Vec3 facing{0};  // the unit normal it had at first
};

struct Candidate {
    double cost;      // the weighted sum, by which edges go in turn
    double distance;  // the mean squared distance, which the tolerance bounds
    uint32_t from, to;
    uint32_t fromStamp, toStamp;
    bool operator>(const Candidate& other) const { return cost > other.cost; }
};

/// The vertices' normal, picture coordinates and colour as bytes, so that alike ones can share a vertex.
std::string LooksOf(const Mesh& mesh, uint32_t v) {
    std::string key;
    const auto add = [&](const auto& list) {
        if (v < list.size()) key.append(reinterpret_cast<const char*>(&list[v]), sizeof(list[v]));
    };
    add(mesh.Normals());
    add(mesh.Uv0());
    add(mesh.Uv1());
    add(mesh.Colors());
    return key;
}

}  // namespace

Mesh Mesh::Simplified(float keepFraction, float tolerance) const {
    const float tolerances[] = {tolerance};
    return std::move(SimplifiedSteps(keepFraction, tolerances).front());
}

std::vector<Mesh> Mesh::SimplifiedSteps(float keepFraction, std::span<const float> tolerances) const {
    // Vertices at one place are one point of the surface, whatever their normals or picture coordinates, so
    // that seams between parts and pictures neither tear nor hold the collapse back.
    std::map<std::array<float, 3>, uint32_t> pointAt;
    std::vector<uint32_t> pointOf(positions.size());
    std::vector<uint32_t> firstVertex;
    for (std::size_t v = 0; v < positions.size(); ++v) {
        const auto [at, added] =
            pointAt.try_emplace({positions[v].x, positions[v].y, positions[v].z}, uint32_t(firstVertex.size()));
        if (added) firstVertex.push_back(uint32_t(v));
        pointOf[v] = at->second;
    }
    const std::size_t pointCount = firstVertex.size();
    const auto place = [&](uint32_t point) { return positions[firstVertex[point]]; };

    std::vector<Triangle> triangles;
    for (int s = 0; s < SubmeshCount(); ++s) {
        const std::vector<uint32_t>& indices = Indices(s);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            Triangle triangle{.vertex = {indices[i], indices[i + 1], indices[i + 2]}, .submesh = s};
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                valid &= triangle.vertex[k] < positions.size();
                if (valid) triangle.corner[k] = pointOf[triangle.vertex[k]];
            }
            const auto& c = triangle.corner;
            if (valid && c[0] != c[1] && c[1] != c[2] && c[0] != c[2]) triangles.push_back(triangle);
        }
    }
    std::vector<std::vector<uint32_t>> around(pointCount);
    // The triangles on each edge, and the first two of them.
    struct EdgeUse {
        int count = 0;
        uint32_t first = 0, second = 0;
    };
    std::map<std::pair<uint32_t, uint32_t>, EdgeUse> edgeUse;
    std::vector<Quadric> quadrics(pointCount);
    for (uint32_t t = 0; t < triangles.size(); ++t) {
        const auto& c = triangles[t].corner;
        const glm::dvec3 a = place(c[0]), b = place(c[1]), d = place(c[2]);
        const glm::dvec3 cross = glm::cross(b - a, d - a);
        const double length = glm::length(cross);
        const glm::dvec3 normal = length > 0 ? cross / length : glm::dvec3(0);
        triangles[t].facing = Vec3(normal);
        // Weighed by area, so that many small triangles count as much as one large one over the same ground.
        const Quadric plane = Quadric::Plane(normal, -glm::dot(normal, a), std::max(length * 0.5, 1e-12));
        for (int k = 0; k < 3; ++k) {
            around[c[k]].push_back(t);
            quadrics[c[k]] += plane;
            EdgeUse& use = edgeUse[std::minmax(c[k], c[(k + 1) % 3])];
            (use.count == 0 ? use.first : use.second) = t;
            use.count += 1;
        }
    }
    // Points on an open or torn edge may only slide along it; the plane across the edge holds them to it. The
    // outline of a sheet drawn from both sides (an awning, a flag) is such an edge too, though two triangles
    // meet on it: back to back, they would let its corners slide anywhere over the sheet at no cost.
    std::vector<bool> onEdge(pointCount, false);
    const auto holdAcross = [&](std::pair<uint32_t, uint32_t> edge, uint32_t t) {
        const auto& c = triangles[t].corner;
        const glm::dvec3 a = place(edge.first), b = place(edge.second);
        const glm::dvec3 faceNormal = glm::cross(glm::dvec3(place(c[1])) - glm::dvec3(place(c[0])),
                                                 glm::dvec3(place(c[2])) - glm::dvec3(place(c[0])));
        const glm::dvec3 across = glm::cross(b - a, faceNormal);
        const double length = glm::length(across);
        if (length <= 0) return;
        const Quadric plane =
            Quadric::Plane(across / length, -glm::dot(across / length, a), kEdgeWeight * glm::dot(b - a, b - a));
        quadrics[edge.first] += plane;
        quadrics[edge.second] += plane;
    };
    for (const auto& [edge, use] : edgeUse) {
        const float turn = use.count == 2 ? glm::dot(triangles[use.first].facing, triangles[use.second].facing) : -1;
        if (use.count != 2 || turn < kBackToBack) {
            onEdge[edge.first] = onEdge[edge.second] = true;
            holdAcross(edge, use.first);
        } else if (turn < kCrease) {
            // A hard edge (a box's, a slab's) keeps its line too, though its points may slide along it: else the
            // small faces of a thin slab, which weigh little beside its large ones, let it taper to a wedge.
            holdAcross(edge, use.first);
            holdAcross(edge, use.second);
        }
    }

    std::vector<uint32_t> stamp(pointCount, 0);
    std::vector<bool> gone(pointCount, false);
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> candidates;
    const auto offer = [&](uint32_t a, uint32_t b) {
        Quadric sum = quadrics[a];
        sum += quadrics[b];
        const double toB = std::max(sum.At(place(b)), 0.0), toA = std::max(sum.At(place(a)), 0.0);
        const double weight = std::max(sum.weight, 1e-12);
        candidates.push({toB, toB / weight, a, b, stamp[a], stamp[b]});
        candidates.push({toA, toA / weight, b, a, stamp[b], stamp[a]});
    };
    for (const auto& [edge, use] : edgeUse) offer(edge.first, edge.second);

    // The points around a point, and the triangles that hold both ends of an edge.
    const auto neighbours = [&](uint32_t point) {
        std::vector<uint32_t> found;
        for (const uint32_t t : around[point]) {
            if (!triangles[t].alive) continue;
            for (const uint32_t c : triangles[t].corner) {
                if (c != point) found.push_back(c);
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    };
    const auto shared = [&](uint32_t a, uint32_t b) {
        int count = 0;
        for (const uint32_t t : around[a]) {
            const auto& c = triangles[t].corner;
            count += triangles[t].alive && (c[0] == b || c[1] == b || c[2] == b);
        }
        return count;
    };
    // Moving `from` onto `to` keeps the surface in one sheet and turns no triangle over.
    const auto allowed = [&](uint32_t from, uint32_t to) {
        const int faces = shared(from, to);
        if (faces == 0) return false;
        if (onEdge[from] && faces != 1) return false;
        std::vector<uint32_t> a = neighbours(from), b = neighbours(to), common;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
        if (int(common.size()) != faces) return false;
        for (const uint32_t t : around[from]) {
            const Triangle& triangle = triangles[t];
            if (!triangle.alive) continue;
            const auto& c = triangle.corner;
            if (c[0] == to || c[1] == to || c[2] == to) continue;
            std::array<Vec3, 3> before{place(c[0]), place(c[1]), place(c[2])}, after = before;
            for (int k = 0; k < 3; ++k) {
                if (c[k] == from) after[k] = place(to);
            }
            // Against the triangle's first facing too, so that small turns cannot add up to a large one.
            const Vec3 was = glm::cross(before[1] - before[0], before[2] - before[0]);
            const Vec3 now = glm::cross(after[1] - after[0], after[2] - after[0]);
            const float length = glm::length(now);
            if (glm::dot(was, now) <= 0.2f * glm::length(was) * length) return false;
            if (glm::dot(triangle.facing, now) <= 0.3f * length) return false;
        }
        return true;
    };

    std::size_t alive = triangles.size();
    const auto target = std::size_t(std::max(0.0f, keepFraction) * float(triangles.size()));
    // Collapses that would stray too far for this step wait for the next one.
    std::vector<Candidate> later;
    double limit = 0;
    const auto collapse = [&] {
        while (alive > target && !candidates.empty()) {
            const Candidate next = candidates.top();
            candidates.pop();
            if (next.distance > limit) {
                later.push_back(next);
                continue;
            }
            if (gone[next.from] || gone[next.to] || stamp[next.from] != next.fromStamp ||
                stamp[next.to] != next.toStamp)
                continue;
            if (!allowed(next.from, next.to)) continue;
            for (const uint32_t t : around[next.from]) {
                Triangle& triangle = triangles[t];
                if (!triangle.alive) continue;
                auto& c = triangle.corner;
                if (c[0] == next.to || c[1] == next.to || c[2] == next.to) {
                    triangle.alive = false;
                    alive -= 1;
                    continue;
                }
                for (uint32_t& corner : c) {
                    if (corner == next.from) corner = next.to;
                }
                around[next.to].push_back(t);
            }
            around[next.from].clear();
            gone[next.from] = true;
            quadrics[next.to] += quadrics[next.from];
            onEdge[next.to] = onEdge[next.to] || onEdge[next.from];
            stamp[next.to] += 1;
            std::erase_if(around[next.to], [&](uint32_t t) { return !triangles[t].alive; });
            // The edges around the point changed cost, and those of its neighbours may now be allowed.
            for (const uint32_t other : neighbours(next.to)) {
                offer(next.to, other);
                for (const uint32_t further : neighbours(other)) {
                    if (further != next.to) offer(other, further);
                }
            }
        }
    };

    const auto snapshot = [&] {
        // Each corner stands where its point ended up and bends with that point's bones, and keeps its own vertex's
        // normal, picture coordinates and colour; corners alike in all of these share one vertex.
        std::vector<uint32_t> placeFrom, looksFrom;
        std::map<std::pair<uint32_t, std::string>, uint32_t> made;
        std::vector<std::vector<uint32_t>> indices(static_cast<std::size_t>(SubmeshCount()));
        for (const Triangle& triangle : triangles) {
            if (!triangle.alive) continue;
            for (int k = 0; k < 3; ++k) {
                const uint32_t point = triangle.corner[k], own = triangle.vertex[k];
                const auto [at, added] = made.try_emplace({point, LooksOf(*this, own)}, uint32_t(placeFrom.size()));
                if (added) placeFrom.push_back(firstVertex[point]), looksFrom.push_back(own);
                indices[std::size_t(triangle.submesh)].push_back(at->second);
            }
        }
        Mesh coarse = WithVertices(looksFrom);
        const Mesh placed = WithVertices(placeFrom);
        coarse.positions = placed.positions;
        coarse.joints = placed.joints;
        coarse.weights = placed.weights;
        coarse.SetSubmeshCount(SubmeshCount());
        for (int s = 0; s < SubmeshCount(); ++s) coarse.SetIndices(s, std::move(indices[std::size_t(s)]));
        coarse.bounds = bounds;
        return coarse;
    };

    std::vector<Mesh> steps;
    for (const float tolerance : tolerances) {
        limit = std::max(limit, double(tolerance) * double(tolerance));
        for (const Candidate& waiting : later) candidates.push(waiting);
        later.clear();
        collapse();
        steps.push_back(snapshot());
    }
    return steps;
}

}  // namespace engine
