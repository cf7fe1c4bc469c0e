#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "devtools/scenes/SmoothPolygonGeneratorTest.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

using engine::Vec2;
using engine::Vec3;
using ::testing::ElementsAre;
using Terrain = SmoothPolygonGeneratorTest;

namespace {

/// A terrain script over an empty grid, with cells set by hand.
class Cells : public ::testing::Test {
protected:
    Cells() { terrain.blocks.assign(Terrain::kWidth, {}); }
    void Set(int x, int y, std::uint8_t value = 1) { terrain.blocks[std::size_t(x)][std::size_t(y)] = value; }
    /// Walks the grid from empty lists.
    void Build() {
        terrain.newVertices.clear(), terrain.newTriangles.clear(), terrain.newUV.clear();
        terrain.colVertices.clear(), terrain.colTriangles.clear();
        terrain.squareCount = terrain.colCount = 0;
        terrain.BuildMesh();
    }
    /// The strips as their first and third corners, in the order they were added.
    std::vector<std::pair<Vec3, Vec3>> Strips() const {
        std::vector<std::pair<Vec3, Vec3>> strips;
        for (std::size_t i = 0; i + 3 < terrain.colVertices.size(); i += 4) {
            strips.emplace_back(terrain.colVertices[i], terrain.colVertices[i + 2]);
        }
        return strips;
    }
    /// Twice the signed area of each visible triangle in the XY plane: negative when it runs clockwise.
    std::vector<float> Windings() const {
        std::vector<float> areas;
        const auto& v = terrain.newVertices;
        for (std::size_t i = 0; i + 2 < terrain.newTriangles.size(); i += 3) {
            const Vec3 a = v[std::size_t(terrain.newTriangles[i])], b = v[std::size_t(terrain.newTriangles[i + 1])],
                       c = v[std::size_t(terrain.newTriangles[i + 2])];
            areas.push_back((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        }
        return areas;
    }

    Terrain terrain;
};

}  // namespace

TEST_F(Cells, ACellInsideSolidGroundIsAPlainSquareWithoutStrips) {
    for (int x = 9; x <= 11; ++x)
        for (int y = 9; y <= 11; ++y) Set(x, y);
    Build();
    // Nine cells; only the middle one has four solid neighbours.
    EXPECT_EQ(terrain.squareCount, 9);
    const std::size_t middle = 4;  // Column 10, row 10: the fifth cell walked.
    EXPECT_THAT(
        std::vector<Vec3>(terrain.newVertices.begin() + middle * 4, terrain.newVertices.begin() + middle * 4 + 4),
        ElementsAre(Vec3(10, 10, 0), Vec3(11, 10, 0), Vec3(11, 9, 0), Vec3(10, 9, 0)));
    const auto onMiddle = [](Vec3 p) { return p.x >= 10 && p.x <= 11 && p.y >= 9 && p.y <= 10; };
    for (const auto& [first, third] : Strips()) EXPECT_FALSE(onMiddle(first) && onMiddle(third));
}

TEST_F(Cells, ALoneCellIsASquareWithFourStripsTopBottomLeftRight) {
    Set(10, 10);
    Build();
    EXPECT_EQ(terrain.squareCount, 1);
    EXPECT_EQ(terrain.newTriangles.size(), 6u);
    EXPECT_THAT(Strips(), ElementsAre(std::pair(Vec3(10, 10, 1), Vec3(11, 10, 0)),   // Top.
                                      std::pair(Vec3(10, 9, 0), Vec3(11, 9, 1)),     // Bottom.
                                      std::pair(Vec3(10, 9, 1), Vec3(10, 10, 0)),    // Left.
                                      std::pair(Vec3(11, 10, 1), Vec3(11, 9, 0))));  // Right.
    EXPECT_THAT(terrain.colTriangles,
                ElementsAre(0, 1, 3, 1, 2, 3, 4, 5, 7, 5, 6, 7, 8, 9, 11, 9, 10, 11, 12, 13, 15, 13, 14, 15));
}

TEST_F(Cells, ACellWithGroundBelowAndRightIsARampUpToTheRight) {
    struct Case {
        const char* name;
        bool farRightSolid;
        bool aboveRightSolid;
        float lowered;
    };
    for (const Case& c : {Case{"plain", false, false, 0}, Case{"into a lowered square", true, false, 0.4f},
                          Case{"under a wall", true, true, 0}}) {
        SCOPED_TRACE(c.name);
        terrain.blocks.assign(Terrain::kWidth, {});
        Set(10, 10);
        Set(10, 9);
        Set(11, 10);
        if (c.farRightSolid) Set(12, 10);
        if (c.aboveRightSolid) Set(11, 11);
        Build();
        // The ramp is the second shape: only the point hanging below it, in row 9, comes before it.
        const std::size_t ramp = 1;
        EXPECT_EQ(terrain.newVertices[ramp * 4 + 1], Vec3(11, 10 - c.lowered, 0));
        EXPECT_THAT(std::vector<int>(terrain.newTriangles.begin() + 3, terrain.newTriangles.begin() + 6),
                    ElementsAre(5, 6, 7));
        EXPECT_EQ(terrain.colVertices[4 * 2 + 1], Vec3(11, 10 - c.lowered, 1)) << "its strip follows the slope";
    }
}

TEST_F(Cells, TheEdgesCountAsSolidButTheFirstColumnAndRowAreNeverDrawn) {
    Set(0, 50);
    Set(50, 0);
    Set(1, 50);
    Build();
    EXPECT_EQ(terrain.squareCount, 1) << "only the cell at column 1";
    // Its left neighbour in column 0 is solid: a point jutting right from the left side.
    EXPECT_EQ(terrain.colCount, 2) << "a point jutting right from the left: two strips";

    terrain.blocks.assign(Terrain::kWidth, {});
    Set(95, 127);
    Build();
    // Beyond the right and the top edge is solid: a corner under the top against the right, one strip.
    EXPECT_EQ(terrain.newVertices[1], Vec3(96, 127, 0));
    EXPECT_EQ(terrain.colCount, 1);
    for (const auto& [first, third] : Strips()) EXPECT_LT(std::max(first.y, third.y), 127.001f);
}

TEST_F(Cells, AnUnknownCellValueDrawsNothingYetIsSolidForItsNeighbours) {
    Set(10, 10, 7);
    Set(11, 10, 2);
    Build();
    EXPECT_EQ(terrain.squareCount, 1);
    EXPECT_EQ(terrain.newUV[0], Vec2(0, 0.5f)) << "grass tile (0, 1), its top-left corner";
    // Left is solid: a point jutting right from the left side.
    EXPECT_EQ(terrain.newVertices[1], Vec3(11, 10, 0));
    EXPECT_EQ(terrain.newVertices[2], Vec3(11.5f, 9.5f, 0));
}

TEST_F(Cells, TheGeneratedTerrainCountsAndFacesOneSideAndRebuildsTheSame) {
    engine::SceneRuntime runtime{{.simulatedClock = true}};
    auto object = engine::GameObject::Create("terrain");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* collider = object->AddComponent<engine::MeshCollider>();
    auto* script = object->AddComponent<Terrain>();
    runtime.RunFrame();
    ASSERT_TRUE(renderer->mesh);
    const engine::Mesh& mesh = *renderer->mesh;
    EXPECT_EQ(mesh.Positions().size(), mesh.Uv0().size());
    EXPECT_EQ(mesh.Positions().size() % 4, 0u);
    EXPECT_GT(mesh.Positions().size(), 4000u) << "most of the 96 x 128 grid is ground";
    EXPECT_EQ(script->newVertices.size(), 0u);
    EXPECT_EQ(script->colCount, 0);

    // Build the same grid again to read its shapes: 6 indices per square, 3 per triangle, all clockwise.
    terrain.blocks = script->blocks;
    terrain.BuildMesh();
    std::map<int, int> indicesPerShape;
    for (const int index : terrain.newTriangles) ++indicesPerShape[index / 4];
    EXPECT_EQ(int(indicesPerShape.size()), terrain.squareCount);
    std::set<int> sizes;
    for (const auto& [shape, count] : indicesPerShape) sizes.insert(count);
    EXPECT_THAT(sizes, ElementsAre(3, 6));
    for (const float area : Windings()) EXPECT_LT(area, 0.0f);
    EXPECT_EQ(terrain.newVertices.size(), mesh.Positions().size());
    const auto firstCollider = collider->GetMesh();
    const std::vector<Vec3> first = mesh.Positions();
    script->update = true;
    runtime.RunFrame();
    EXPECT_FALSE(script->update);
    EXPECT_EQ(mesh.Positions(), first) << "a rebuild makes the same mesh from the same grid";
    EXPECT_NE(collider->GetMesh(), firstCollider) << "and gives the collider a new one";
    EXPECT_EQ(collider->GetMesh()->TriangleCount(), firstCollider->TriangleCount());
}
