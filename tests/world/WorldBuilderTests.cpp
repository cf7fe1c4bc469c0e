/*
 * Builds small tile grids, walls and buildings through their processors and checks the resulting
 * objects by name, position and mesh. An item holds the layout and a processor holds the
 * templates; Build on the item combines them and returns the built object. Tile cells and storeys
 * are looked up in a child container named after the item and the processor class, while the wall
 * mesh sits on the built object itself. The cell rules are also tested directly, without building.
 */
#include <gtest/gtest.h>

#include "core/RegisterCoreTypes.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "world/RegisterWorldTypes.h"
#include "world/builder/WorldBuilder.h"

using namespace engine;

namespace {

class WorldBuilderTest : public ::testing::Test {
protected:
    // The static makes the registration run once, although a fixture is constructed for each test.
    WorldBuilderTest() {
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterRenderTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
    }

    /// A tile item of `columns` x `rows` cells, filled where `filled` says.
    TileWBItem& Tiles(int columns, int rows, std::initializer_list<std::pair<int, int>> filled, bool fillAll = false) {
        TileWBItem* item = GameObject::Create("grid")->AddComponent<TileWBItem>();
        item->xCount = columns;
        item->yCount = rows;
        item->tiles.assign(std::size_t(columns), std::vector<bool>(std::size_t(rows), fillAll));
        for (const auto [x, y] : filled) item->tiles[std::size_t(x)][std::size_t(y)] = true;
        return *item;
    }

    /// A template: one box mesh of the given height, centred on its origin.
    std::shared_ptr<GameObject> Block(const std::string& name, float height) {
        auto object = GameObject::CreateDetached(name);
        auto mesh = std::make_shared<Mesh>();
        // One triangle is enough: its corners reach both ends of the box on each axis, so its
        // bounds are 2 x height x 2.
        mesh->SetPositions({{-1, -height / 2, -1}, {1, height / 2, 1}, {1, -height / 2, 1}});
        mesh->SetSubmeshCount(1);
        mesh->SetIndices(0, {0, 1, 2});
        object->AddComponent<MeshRenderer>()->mesh = mesh;
        return object;
    }

    SceneRuntime runtime{{.simulatedClock = true}};
};

}  // namespace

TEST_F(WorldBuilderTest, CellClassesFollowTheEmptyNeighbours) {
    TileWBItem& middle = Tiles(3, 3, {{1, 1}});
    EXPECT_EQ(TileWBProcessor::GetIndex(1, 1, middle), 11) << "all four sides empty";
    // Left, right and above are filled, which leaves (1, 0) as the only empty neighbour.
    TileWBItem& below = Tiles(3, 3, {{0, 1}, {1, 1}, {2, 1}, {1, 2}});
    EXPECT_EQ(TileWBProcessor::GetIndex(1, 1, below), 6) << "only the cell below empty";
    TileWBItem& both = Tiles(3, 3, {{0, 1}, {1, 1}, {2, 1}});
    EXPECT_EQ(TileWBProcessor::GetIndex(1, 1, both), 7) << "below and above empty, left and right filled";
    // Columns run from 0 to 2, so x = 3 is the first one outside.
    EXPECT_EQ(TileWBProcessor::GetIndex(3, 1, both), -1) << "a cell beyond the grid";

    TileWBItem& full = Tiles(3, 3, {}, true);
    for (int x = 0; x < 3; ++x) {
        // Border cells give 0 just like the middle one, so the outside of the grid does not count
        // as empty.
        for (int y = 0; y < 3; ++y) EXPECT_EQ(TileWBProcessor::GetIndex(x, y, full), 0) << x << "," << y;
    }
    // The first index is the column i and the second the row j, so each inner list is one column
    // of the grid: Choose(0, 2) is 15 and Choose(2, 0) is 12.
    const int expected[3][3] = {{12, 12, 15}, {12, 12, 15}, {12, 12, 0}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(TileWBProcessor::Choose(i, j, full), expected[i][j]) << i << "," << j;
    }
}

TEST_F(WorldBuilderTest, TilesSitOnTheirCellsAroundTheItem) {
    TileWBItem& row = Tiles(3, 1, {}, false);
    row.xWidth = 5;
    row.xSpacing = 1;
    auto processor = std::make_shared<TileWBProcessor>();
    // No tile is filled, so this is the only template the three cells need.
    processor->empty = GameObject::CreateDetached("lot");
    row.processor = processor;
    GameObject* built = row.Build();
    ASSERT_NE(built, nullptr);
    GameObject* container = built->FindChild("gridTileWBProcessor");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->GetTransform()->ChildCount(), 3);
    // Cells repeat every width + spacing = 5 + 1 = 6 and are centred on the item: (i - 1) * 6
    // gives -6, 0 and 6.
    const float xs[] = {-6, 0, 6};
    for (int i = 0; i < 3; ++i) {
        Transform* cell = container->GetTransform()->GetChild(i);
        EXPECT_EQ(cell->GetGameObject()->GetName(), "grid_" + std::to_string(i) + "_0");
        EXPECT_NEAR(cell->GetPosition().x, xs[i], 1e-4f);
    }
}

TEST_F(WorldBuilderTest, WallsAreTwoFacedQuadsOnTheirGridLines) {
    WallWBItem* item = GameObject::Create("walls")->AddComponent<WallWBItem>();
    item->xWalls.assign(20, std::vector<int>(20, 0));
    // A single wall in the corner cell, so the mesh holds nothing else.
    item->xWalls[0][0] = 1;
    EXPECT_EQ(item->GetWallCount(), 1);
    item->processor = std::make_shared<WallWBProcessor>();
    GameObject* built = item->Build();
    const MeshRenderer* renderer = built->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto& p = renderer->mesh->Positions();
    // Each face has its own four corners and two triangles, which makes 8 vertices and 4 triangles
    // for the two sides.
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(renderer->mesh->TriangleCount(), 4);
    Bounds box;
    for (const Vec3 v : p) box.Encapsulate(v);
    // The 20 cells are one unit wide and centred, so the first runs from x = -10 to -9, on the
    // line z = -10. The wall is 3 high and has no thickness.
    EXPECT_EQ(box.min, Vec3(-10, 0, -10));
    EXPECT_EQ(box.max, Vec3(-9, 3, -10));
}

TEST_F(WorldBuilderTest, BuildingsStackFloorsOnTheBase) {
    // Two floors is the smallest case here, with nothing between base and roof; four adds two
    // middle storeys.
    for (const int floors : {2, 4}) {
        BuildingWBItem* item = GameObject::Create("tower")->AddComponent<BuildingWBItem>();
        item->totalFloor = floors;
        auto processor = std::make_shared<BuildingWBProcessor>();
        processor->baseGo = Block("base", 4);
        processor->floorGo = Block("floor", 3);
        processor->roofGo = Block("roof", 1);
        item->processor = processor;
        GameObject* built = item->Build();
        GameObject* container = built->FindChild("towerBuildingWBProcessor");
        ASSERT_NE(container, nullptr);
        std::vector<std::string> names;
        // Names are gathered in child order, so the comparison also requires the storeys to be
        // added from the ground up.
        for (int i = 0; i < container->GetTransform()->ChildCount(); ++i)
            names.push_back(container->GetTransform()->GetChild(i)->GetGameObject()->GetName());
        if (floors == 2) {
            EXPECT_EQ(names, (std::vector<std::string>{"tower_floor1", "tower_floor2"})) << "no middle floor";
        } else {
            EXPECT_EQ(names,
                      (std::vector<std::string>{"tower_floor1", "tower_floor2", "tower_floor3", "tower_floor4"}));
            // The base stands on the ground, its top at 4; the first floor above it.
            EXPECT_NEAR(container->GetTransform()->GetChild(0)->GetPosition().y, 2, 1e-4f);
        }
    }
}
