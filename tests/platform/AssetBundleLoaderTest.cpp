/*
 * Tests the bundle loader against a temporary asset folder with one real zip bundle and three
 * records, two of which name files that are never written. Lookups are answered straight from the
 * records, while loads finish on a thread and report through callbacks in later frames. The tests
 * therefore start a load, run frames until a flag or an event list changes, and then check the
 * outcome. The last test also reaches the bundle through resource addresses.
 */
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "core/CoreFixture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "framework/providers/ResourcesProvider.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/bundles/AssetBundleLoader.h"
#include "platform/download/DownloadManager.h"
#include "support/TempDir.h"
#include "support/ZipFile.h"

namespace {

class AssetBundleLoaderTest : public CoreTest {
protected:
    /// Runs frames until the condition holds, for at most ten seconds, since files load on a thread.
    void RunUntil(const std::function<bool()>& done) {
        // The limit keeps a callback that never comes from hanging the run; the loop then just
        // ends, and the caller's next check reports the failure.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    AssetBundleLoaderTest() {
        RegisterPlatformTypes();
        engine::Resources::SetRoot(assets.Path());
        std::filesystem::create_directories(DownloadManager::DIR());
        WriteZip(DownloadManager::DIR() + "weapon_roduza.assetbundle",
                 {{"WP_roduza_01_asl.json", R"({"name": "WP_roduza_01_asl", "children": [{"name": "scope"}]})"}});
        auto& loader = AssetBundleLoader::Instance();
        // The order matters, as lookups stop at the first match. The third record gives the tests
        // a load that fails.
        for (const auto& [name, path, file] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"WP_roduza_01_asl", "Assets/weapon/WP_roduza_01.prefab", "weapon_roduza.assetbundle"},
                 {"b03", "Assets/SceneMap/b03.prefab", "block_b03_asl.assetbundle"},
                 {"WP_roduza", "", "missing.assetbundle"},
             }) {
            AssetBundleData data;
            data.name = name;
            data.originalPath = path;
            data.assetBundleName = file;
            loader.AddOrUpdate(data);
        }
    }

    TempDir assets;
};

TEST_F(AssetBundleLoaderTest, LookupsTakeTheFirstRecordThatMatches) {
    auto& loader = AssetBundleLoader::Instance();
    // "b03" is part of an earlier record's file name before it is a later record's name.
    EXPECT_EQ(loader.GetAssetBundleData("block_b03")->name, "b03");
    EXPECT_EQ(loader.GetAssetBundleData("roduza")->name, "WP_roduza_01_asl");
    // Part of a file name is enough for a match, but a record name must match whole. WP_roduza is
    // only the start of the first record's name and is not in weapon_roduza.assetbundle, so the
    // search goes on to the third record.
    EXPECT_EQ(loader.GetAssetBundleData("WP_roduza")->name, "WP_roduza");
    // Empty text would be part of any file name, so it needs an answer of its own.
    EXPECT_EQ(loader.GetAssetBundleData(""), nullptr);
    EXPECT_EQ(loader.GetAssetBundleName(""), std::nullopt);
    EXPECT_EQ(loader.GetAssetBundleName("b03"), "block_b03_asl");
    EXPECT_EQ(loader.GetAssetBundleNameWithExt("b03"), "block_b03_asl.assetbundle");
    EXPECT_TRUE(loader.Exists("Assets/SceneMap/b03.prefab"));
    EXPECT_FALSE(loader.Exists("c01"));
    EXPECT_TRUE(loader.Downloaded("anything at all"));

    AssetBundleData moved;
    moved.name = "WP_roduza_01_asl";
    moved.assetBundleName = "other.assetbundle";
    // An update with a known name takes the old record out and puts the new one at the end, so the
    // count stays at three but its place in the lookup order changes.
    loader.AddOrUpdate(moved);
    EXPECT_EQ(loader.Records().back()->assetBundleName, "other.assetbundle");
    EXPECT_EQ(loader.Records().size(), 3u);
}

TEST_F(AssetBundleLoaderTest, LoadsOnceAndCallsBackAtOnceWhenLoaded) {
    auto& loader = AssetBundleLoader::Instance();
    std::vector<AssetBundleEvent> events;
    const auto record = [&](AssetBundleEvent event, const AssetBundleLoader::Record&) { events.push_back(event); };
    loader.LoadByName("", record);
    loader.LoadByPath("", record);
    loader.LoadByName("WP_roduza_01_asl", record);
    // The two empty requests give no event at all, and the real one has none yet because no frame
    // has run.
    EXPECT_TRUE(events.empty());
    RunUntil([&] { return !events.empty(); });
    ASSERT_EQ(events, std::vector<AssetBundleEvent>{AssetBundleEvent::Loaded});

    loader.LoadByName("WP_roduza_01_asl", record);  // Loaded already: no frame of waiting.
    EXPECT_EQ(events.size(), 2u);

    loader.LoadByName("WP_roduza", record);
    RunUntil([&] { return events.size() >= 3; });
    // A failed load is not kept as loaded, so asking again gives a second Error rather than
    // silence.
    loader.LoadByName("WP_roduza", record);
    RunUntil([&] { return events.size() >= 4; });
    EXPECT_EQ(events, (std::vector<AssetBundleEvent>{AssetBundleEvent::Loaded, AssetBundleEvent::Loaded,
                                                     AssetBundleEvent::Error, AssetBundleEvent::Error}));
}

TEST_F(AssetBundleLoaderTest, InstantiatingPutsTheObjectInTheSceneAndBundleAddressesReachTheLoader) {
    auto& loader = AssetBundleLoader::Instance();
    bool done = false;
    loader.InstantiateByPath("Assets/weapon/WP_roduza_01.prefab", [&](AssetBundleEvent event, const auto& data) {
        EXPECT_EQ(event, AssetBundleEvent::Loaded);
        EXPECT_EQ(data->name, "WP_roduza_01_asl");
        done = true;
    });
    RunUntil([&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_NE(runtime.Find("WP_roduza_01_asl(Clone)"), nullptr);

    AssetBundleLoader::InstallIntoResourcesProvider();
    std::shared_ptr<engine::GameObject> found;
    bool answered = false;
    // The address is the bundle's file name without its extension, a dot, and the name of the
    // object inside.
    ResourcesProvider::LoadAsync<engine::GameObject>("r://weapon_roduza.WP_roduza_01_asl",
                                                     [&](std::shared_ptr<engine::GameObject> object) {
                                                         found = std::move(object);
                                                         answered = true;
                                                     });
    RunUntil([&] { return answered; });
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found->FindChild("scope"), nullptr);

    answered = false;
    // The bundle is there but the object is not: the callback still comes, with null, so a waiting
    // caller gets its answer.
    ResourcesProvider::LoadAsync<engine::GameObject>("r://weapon_roduza.nothing_asl",
                                                     [&](const std::shared_ptr<engine::GameObject>& object) {
                                                         EXPECT_EQ(object, nullptr);
                                                         answered = true;
                                                     });
    RunUntil([&] { return answered; });
    EXPECT_TRUE(answered);
}

}  // namespace
