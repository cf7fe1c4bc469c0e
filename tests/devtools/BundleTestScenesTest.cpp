/*
 * Runs two developer test components against real zip files in temporary folders and judges them
 * by the log. Files load on another thread, so the tests pump frames in real time until the
 * expected lines appear, then count them exactly. One test covers listing a bundle's contents, the
 * other that several finished downloads lead to a single scene load.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/CoreFixture.h"
#include "devtools/RegisterDevtoolTypes.h"
#include "devtools/scenes/BundleTestScenes.h"
#include "engine/scene/Resources.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/download/DownloadManager.h"
#include "support/TempDir.h"
#include "support/ZipFile.h"

namespace {

class BundleTestScenes : public CoreTest {
protected:
    BundleTestScenes() {
        RegisterPlatformTypes();
        RegisterDevtoolTypes();
        engine::Resources::SetRoot(assets.Path());
    }
    /// Runs frames until the condition holds, for at most ten seconds, since files load on a thread.
    void RunUntil(const std::function<bool()>& done) {
        // Measured on the wall clock, because the loading thread does not follow game time. On a
        // timeout this simply returns, and the checks after the call report what is missing.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Lets extra time pass after a condition has been met, so that a second, unwanted load would
    // have the chance to show up in the counts.
    void RunFor(float seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    TempDir assets;
};

TEST_F(BundleTestScenes, ThePrinterNamesTheBundleItTriesAndListsWhatItHolds) {
    WriteZip(assets.Path() / "weapons.assetbundle", {{"WP_roduza_01.json", "{}"}, {"WP_roduza_01.png", "x"}});
    // The path is assigned after AddComponent returns, so the component must not need it any
    // earlier than its first frame.
    engine::GameObject::Create("printer")->AddComponent<AssetBundlePrinter>()->path = "weapons.assetbundle";
    engine::GameObject::Create("bad")->AddComponent<AssetBundlePrinter>()->path = "missing.assetbundle";
    RunUntil([&] {
        // The two printers finish in no fixed order, so the wait covers the last thing expected of
        // each.
        return log.Count(engine::LogLevel::Debug, "WP_roduza_01.png:Texture") == 1 &&
               log.Count(engine::LogLevel::Error, "no bundle at") == 1;
    });
    // The kind after the colon goes with the extension: the .json entry is listed as a GameObject
    // and the .png as a Texture.
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "WP_roduza_01.json:GameObject"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "WP_roduza_01.png:Texture"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "missing.assetbundle"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no bundle at"), 1);
}

TEST_F(BundleTestScenes, FinishesInOneFrameLoadTheSceneOnce) {
    std::filesystem::create_directories(DownloadManager::DIR());
    // The file has the same name as the last part of sceneBundleUrl below and has to be in place
    // before the first frame runs.
    WriteZip(DownloadManager::DIR() + "Terrain_Cargo_2-Cargo_1.orrin3d",
             {{"Terrain_City_2-City_1.json", R"({"objects": []})"}});
    auto* test = engine::GameObject::Create("download")->AddComponent<DownloadTest>();
    test->sceneBundleUrl = "http://build/Terrain_Cargo_2-Cargo_1.orrin3d";
    test->resourceBundleUrl = "http://build/City.assetbundle";
    // The two bundles of its start finish at once: one load.
    RunUntil([&] { return log.Count(engine::LogLevel::Debug, "Terrain_Cargo_2-Cargo_1.orrin3d") >= 1; });
    RunFor(0.2f);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "Terrain_Cargo_2-Cargo_1.orrin3d"), 1);
    // Two more finishes within one frame: one more load.
    auto& manager = DownloadManager::Instance();
    // Raised by hand with the item that Download returns, before any further frame runs. The item
    // is dereferenced, so Download must not return null here.
    manager.onFinish(*manager.Download("2", "http://b/x", "", "", false));
    RunUntil([&] { return log.Count(engine::LogLevel::Debug, "Terrain_Cargo_2-Cargo_1.orrin3d") >= 2; });
    RunFor(0.2f);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "Terrain_Cargo_2-Cargo_1.orrin3d"), 2);
}

}  // namespace
