#pragma once

#include <cstdint>
#include <vector>

#include "engine/navigation/NavMeshBuilder.h"

namespace engine {

/// A 20 m square of ground with a block in its middle, 4 m square and too tall to walk under or climb. The block's
/// roof is walkable, of its own area, but nothing leads up to it.
struct NavScene {
    static constexpr std::uint8_t kRoofArea = 2;
    static constexpr float kBlockHalf = 2;
    static constexpr float kBlockHeight = 1.5f;

    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint8_t> areas;

    NavScene() {
        // Walkable faces look up, wound clockwise from above.
        AddQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}, kNavGroundArea);
        const float h = kBlockHalf;
        const float y = kBlockHeight;
        AddQuad({-h, y, -h}, {-h, y, h}, {h, y, h}, {h, y, -h}, kRoofArea);
        AddQuad({-h, 0, -h}, {-h, y, -h}, {h, y, -h}, {h, 0, -h}, 0);
        AddQuad({h, 0, -h}, {h, y, -h}, {h, y, h}, {h, 0, h}, 0);
        AddQuad({h, 0, h}, {h, y, h}, {-h, y, h}, {-h, 0, h}, 0);
        AddQuad({-h, 0, h}, {-h, y, h}, {-h, y, -h}, {-h, 0, -h}, 0);
    }

    NavMeshSource Source() const { return {vertices, indices, areas}; }
    std::vector<std::uint8_t> Blob() const { return BuildNavMeshBlob(Source()); }

    static bool InsideBlock(Vec3 point) { return std::abs(point.x) < kBlockHalf && std::abs(point.z) < kBlockHalf; }

private:
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, std::uint8_t area) {
        const auto first = std::uint32_t(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        areas.insert(areas.end(), {area, area});
    }
};

}  // namespace engine
