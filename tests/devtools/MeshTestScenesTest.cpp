/*
 * Puts small scene scripts on fresh objects and checks what they leave behind: a mesh, debug log
 * lines or a loaded asset. `Run(kFrame)` is exactly one frame, and it also collects the log lines,
 * so `Texts` sees nothing written after the last `Run`. The asset test runs no frames and works on
 * a temporary resource folder instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "core/ordered/OrderedComponentManager.h"
#include "devtools/SceneTestFixture.h"
#include "devtools/scenes/MeshTestScenes.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "support/TempDir.h"

using ::testing::ElementsAre;

namespace {

class MeshScenes : public SceneTest {};

}  // namespace

TEST_F(MeshScenes, TheStripsSquaresShareTheirMiddleEdge) {
    auto object = engine::GameObject::Create("strip");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    object->AddComponent<MeshUvTest>();
    Run(kFrame);
    ASSERT_TRUE(renderer->mesh);
    const auto& indices = renderer->mesh->Indices(0);
    // Twelve indices make four triangles, two to a square. The size is asserted because the loop
    // below reads up to `indices[11]`.
    ASSERT_EQ(indices.size(), 12u);
    for (std::size_t t = 0; t < 4; ++t) {
        const auto* triangle = &indices[t * 3];
        EXPECT_TRUE(triangle[0] == 0 || triangle[1] == 0 || triangle[2] == 0) << "vertex 0 is in every triangle";
    }
    const auto& positions = renderer->mesh->Positions();
    EXPECT_EQ(positions[0], engine::Vec3(0, 0, 0));
    EXPECT_EQ(positions[1], engine::Vec3(0, 1, 0));
    // The second mapping runs once across the strip: u = (x + 1) / 2 at every vertex.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // For example, x = -1, 0 and 1 give u = 0, 0.5 and 1.
        EXPECT_FLOAT_EQ(renderer->mesh->Uv1()[i].x, (positions[i].x + 1) / 2) << "vertex " << i;
    }
}

TEST_F(MeshScenes, OrderedHooksJoinTheObjectNameAndTheirTextWithoutAGap) {
    auto* listed = engine::GameObject::Create("Listed")->AddComponent<TestOrder>();
    engine::GameObject::Create("Unlisted")->AddComponent<TestOrder>();
    engine::Ref<engine::GameObject> host = engine::GameObject::Create("_OrderedComponentManager");
    // The list can only be filled after `AddComponent` returns, so the host stays inactive until
    // then and starts with its list complete.
    host->SetActive(false);
    host->AddComponent<OrderedComponentManager>()->orderedComponents = {engine::Ref<AbsOrderedComponent>(listed)};
    host->SetActive(true);
    Run(kFrame);
    // The destroyed host still gets one more update pair in the next frame before
    // `OrderOnDestroy`, hence two pairs in the expected list.
    runtime.Destroy(host.Get());
    Run(kFrame);
    EXPECT_THAT(Texts("TestOrder"),
                ElementsAre("Listed:TestOrder OrderAwake", "ListedTestOrder OrderStart", "ListedTestOrder OrderUpdate",
                            "ListedTestOrder OrderLateUpdate", "ListedTestOrder OrderUpdate",
                            "ListedTestOrder OrderLateUpdate", "ListedTestOrder OrderOnDestroy"));
}

TEST_F(MeshScenes, TheSharedDataAssetIsEmptyWhileItsFileIsMissingAndLoadsOnceItIsThere) {
    TempDir assets;
    engine::Resources::SetRoot(assets.Path());
    engine::Resources::ClearCache();
    EXPECT_EQ(TestScriptableObject::Instance(), nullptr);
    // The second call shows that a repeated miss stays null; the call after the file is written
    // shows that a miss is not remembered.
    EXPECT_EQ(TestScriptableObject::Instance(), nullptr);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    std::ofstream(assets.Path() / "TestData.json") << R"({"intList": [3, 1, 4]})";
    const auto asset = TestScriptableObject::Instance();
    ASSERT_TRUE(asset);
    EXPECT_THAT(asset->intList, ElementsAre(3, 1, 4));
    EXPECT_EQ(TestScriptableObject::Instance(), asset);
}
