#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/RegisterCoreTypes.h"
#include "core/device/SysInfoManager.h"
#include "engine/base/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "framework/providers/ResourcesProvider.h"
#include "platform/bundles/AssetBundleLoader.h"
#include "support/TempDir.h"
#include "world/RegisterWorldTypes.h"
#include "world/district/SceneMap.h"

using namespace engine;

namespace {

/// A district in a scene, with small block templates on disk: "b01" and "b03" with points, "c01" without.
class DistrictTest : public ::testing::Test {
protected:
    DistrictTest() {
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterWorldTypes();
            AddTemplateLoader();
            return true;
        }();
        (void)registered;
        Resources::SetRoot(folder.Path());
        Resources::ClearCache();
        WriteBlock("b01", {{"3_24", {1, 2, 3}}, {"4_23", {5, 0, 6}}});
        WriteBlock("b03", {{"3_24", {7, 0, 8}}, {"deep", {9, -1500, 9}}, {"roof", {20.9f, 9.6f, 52.7f}}});
        WriteFile(folder.Path() / "SceneMap" / "c01.json", R"({"name": "c01"})");
        district = GameObject::Create("district")->AddComponent<SceneMapDistrict>();
        SceneMapDistrict::sSetProgress = [this](float progress, bool) { progressSeen.push_back(progress); };
        SetTier(true);
    }
    ~DistrictTest() override {
        SceneMapDistrict::sSetProgress = nullptr;
        SysInfoManager::SetDeviceFacts(nullptr);
        SysInfoManager::Reset();
    }

    /// A current device, or an old one with a small screen, which is Low.
    static void SetTier(bool highOrMid) {
        SysInfoManager::SetDeviceFacts([highOrMid] {
            return highOrMid ? DeviceFacts{.osVersion = 14, .screenWidth = 1920, .screenHeight = 1080}
                             : DeviceFacts{.osVersion = 9, .screenWidth = 800, .screenHeight = 480};
        });
        SysInfoManager::Reset();
    }

    void WriteBlock(const std::string& name, const std::vector<std::pair<std::string, Vec3>>& points,
                    const std::string& subfolder = "SceneMap") {
        Json children = Json::array(), paths = Json::array();
        for (const auto& [point, at] : points) {
            children.push_back({{"name", point}, {"position", {at.x, at.y, at.z}}});
            paths.push_back("points/" + point);
        }
        const Json block = {{"name", name},
                            {"components", {{"SceneMapBlock", {{"publicPositions", paths}}}}},
                            {"children", Json::array({{{"name", "points"}, {"children", children}}})}};
        WriteFile(folder.Path() / subfolder / (name + ".json"), block.dump());
    }

    /// Loads the blocks and runs frames until the district reports them all in.
    void Load(const std::string& blocks) {
        district->missionBlocks = blocks;
        district->onLoaded = SceneMapDistrict::Action([this] { ++completions; });
        district->Init();
        for (int frame = 0; frame < 200 && completions == 0; ++frame) runtime.RunFrame();
    }

    std::vector<std::string> BlockNames() const {
        std::vector<std::string> names;
        for (const auto& block : district->sceneMapBlocks) names.push_back(block->GetGameObject()->GetName());
        return names;
    }

    TempDir folder;
    SceneRuntime runtime{{.simulatedClock = true}};
    SceneMapDistrict* district = nullptr;
    std::vector<float> progressSeen;
    int completions = 0;
};

}  // namespace

TEST_F(DistrictTest, NamedPointsResolveByBlockThenByNameThenToTheOrigin) {
    Load("b03,b01");
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"b03", "b01"}));
    const struct {
        const char* name;
        Vec3 expected;
    } cases[] = {
        {"b01.3_24", {1, 2, 3}},  // the block's own point
        {"b03.3_24", {7, 0, 8}},
        {"3_24", {7, 0, 8}},            // a bare name: the first block in load order that has it
        {"4_23", {5, 0, 6}},            // blocks without it are passed over
        {"b02.3_24", {0, 0, 0}},        // a block that is not loaded, and no point of the whole name
        {"b01.4_23.extra", {5, 0, 6}},  // pieces after the second are ignored
        {"b03.deep", {0, 0, 0}},        // at -1000 or below counts as absent
        {"b03.roof", {20.9f, 9.6f, 52.7f}},
        {"nowhere", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vec3 at = district->GetPosition(c.name);
        EXPECT_NEAR(glm::length(at - c.expected), 0, 1e-4f) << c.name;
    }
    // An empty name gives one of the loaded blocks' points.
    const Vec3 random = district->GetPosition("");
    const std::vector<Vec3> all = {{1, 2, 3}, {5, 0, 6}, {7, 0, 8}, {9, -1500, 9}, {20.9f, 9.6f, 52.7f}};
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](Vec3 p) { return glm::length(p - random) < 1e-4f; }));
}

TEST_F(DistrictTest, LowTierSkipsTheCityBlocksAndTheBarMovesByShares) {
    SetTier(false);
    Load("b03,c01,c03_out,c01_out");
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(district->targetBlock, 4);
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"b03"}));
    // Blocks come in at 0.65, 0.7 and 0.75; the last leaves the bar to the mission.
    ASSERT_EQ(progressSeen.size(), 3u);
    EXPECT_NEAR(progressSeen[0], 0.65f, 1e-6f);
    EXPECT_NEAR(progressSeen[1], 0.7f, 1e-6f);
    EXPECT_NEAR(progressSeen[2], 0.75f, 1e-6f);
    EXPECT_EQ(district->GetGameObject()->GetTransform()->ChildCount(), 1);
}

TEST_F(DistrictTest, EmptyUnknownAndBlankNamesCountAsMissing) {
    // An empty list loads the default eight at once; none of the others is on disk, so only "b01" and "b03" arrive.
    Load("");
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(district->targetBlock, 8);
    EXPECT_EQ(district->currentBlock, 8);
    EXPECT_EQ(progressSeen.size(), 7u);
    EXPECT_NEAR(progressSeen.back(), 0.775f, 1e-6f);

    completions = 0;
    Load("nowhere,,b01,");
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(district->targetBlock, 4);
    EXPECT_EQ(district->currentBlock, 4);
    EXPECT_EQ(district->GetPosition("nowhere.1"), Vec3(0));
}

TEST_F(DistrictTest, ABlockThatTheBundleRegistryListsComesFromItsBundle) {
    // Not among the packaged blocks: only the bundle has it.
    WriteBlock("b05", {{"4_16", {1500, 0.15f, 230}}}, "bundled");
    const auto origin = Resources::Load<GameObject>("bundled/b05");
    ASSERT_TRUE(origin);
    AssetBundleLoader::Instance().AddOrUpdate({.name = "b05", .assetBundleName = "harbour_asl.assetbundle"});
    std::vector<std::string> asked;
    ResourcesProvider::SetBundleLoader([&](const std::string& objName, const auto& onAnswer) {
        asked.push_back(objName);
        onAnswer({.event = ResourcesProvider::BundleAnswer::Event::Loaded,
                  .load = [&](std::type_index, const std::string&) { return std::shared_ptr<void>(origin); }});
        return 1;
    });
    Load("b05,b01");
    ResourcesProvider::SetBundleLoader(nullptr);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"b05"}));
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"b05", "b01"}));
    EXPECT_NEAR(glm::length(district->GetPosition("b05.4_16") - Vec3(1500, 0.15f, 230)), 0, 1e-4f);
}
