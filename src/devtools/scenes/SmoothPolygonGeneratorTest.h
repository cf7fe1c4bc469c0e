#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
class Mesh;
class MeshCollider;
}  // namespace engine

/// A side view of blocky terrain from layered noise: one mesh whose open edges are cut into ramps, peaks,
/// points and overhangs, and a collision mesh of upright strips along every open edge.
class SmoothPolygonGeneratorTest : public engine::Script {
public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 128;
    /// Column by column, bottom row first: `blocks[x][y]`.
    using Grid = std::vector<std::array<std::uint8_t, kHeight>>;

    std::vector<engine::Vec3> newVertices;
    std::vector<std::int32_t> newTriangles;
    std::vector<engine::Vec2> newUV;
    std::vector<engine::Vec3> colVertices;
    std::vector<std::int32_t> colTriangles;
    int colCount = 0;
    std::shared_ptr<engine::Mesh> mesh;
    engine::MeshCollider* col = nullptr;
    float tUnit = 0.25f;
    engine::Vec2 tStone{1, 0};
    engine::Vec2 tGrass{0, 1};
    engine::Vec2 tRandom{0, 2};
    Grid blocks;
    int squareCount = 0;
    /// Set at run time to rebuild the meshes from the same grid.
    bool update = false;

    void OnStart() override;
    void OnFrame() override;

    static int NoiseInt(int x, int y, float scale, float mag, float exp);
    void GenTerrain();
    std::uint8_t Block(int x, int y) const;
    std::uint8_t CheckBlock(int x, int y) const;
    void BuildMesh();
    void GenSquare(int x, int y, engine::Vec2 texture);
    void SmoothSquare(int x, int y, engine::Vec2 texture, float rate, float brate);
    void SmoothTerrain(int x, int y, int count, engine::Vec2 texture, float rate);
    void ColliderTriangles();
    void UpdateMesh();

    static void Reflect(engine::TypeBuilder<SmoothPolygonGeneratorTest>& type);

private:
    void AddUv(engine::Vec2 texture);
    void AddStrip(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d);
};
