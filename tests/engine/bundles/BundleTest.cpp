/*
 * Packs small zip files in a temporary folder and checks what AssetBundle and WebLoader make of
 * them. The bundle tests open an archive, look entries up by path or name, read or unpack them,
 * and build templates and scenes from their JSON. The loader tests go one step earlier: a URL or
 * path is loaded in the background, and once the loader is done its bytes are opened as a bundle.
 * Refusals weigh as much as successes here, so many checks expect a null bundle together with a
 * certain piece of error text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/Files.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/WebLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "support/TempDir.h"
#include "support/ZipFile.h"

using namespace engine;

namespace {

// The size is passed along, so a zero byte inside an entry does not cut the text short.
std::string AsText(const std::vector<std::byte>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Polls up to 500 times with 2 ms sleeps, so a loader that never finishes fails the test after a
// second or so instead of hanging it. The check is an EXPECT because gtest's ASSERT macros return
// nothing and cannot stand in a function with a result.
std::shared_ptr<AssetBundle> WaitForBundle(WebLoader& loader) {
    for (int i = 0; i < 500 && !loader.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(loader.IsDone());
    return loader.GetAssetBundle();
}

}  // namespace

TEST(AssetBundles, EntriesAreFoundByPathOrNameAndRead) {
    TempDir folder;
    const auto file = folder.Path() / "weapons.assetbundle";
    // The folder entry "models/" has no content of its own, and the list of names below leaves it
    // out.
    WriteZip(file, {{"models/", ""},
                    {"models/WP_roduza_01.glb", "rifle"},
                    {"models/WP_roduza_01.png", "skin"},
                    {"scenes/Scene_main3D.json", "{}"}});
    std::string error;
    const auto bundle = AssetBundle::Open(file, &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->GetName(), "weapons.assetbundle");
    EXPECT_EQ(bundle->EntryNames(), (std::vector<std::string>{"models/WP_roduza_01.glb", "models/WP_roduza_01.png",
                                                              "scenes/Scene_main3D.json"}));
    EXPECT_EQ(bundle->FindAsset("models/WP_roduza_01.png"), "models/WP_roduza_01.png");
    // Without its extension the path fits both the .glb and the .png; the one listed first is
    // taken.
    EXPECT_EQ(bundle->FindAsset("models/WP_roduza_01"), "models/WP_roduza_01.glb");
    EXPECT_EQ(bundle->FindAsset("Scene_main3D"), "scenes/Scene_main3D.json");
    // Part of a name is no match: both model files begin with "WP_roduza", yet neither is found.
    EXPECT_EQ(bundle->FindAsset("WP_roduza"), std::nullopt);
    EXPECT_EQ(bundle->FindAsset(""), std::nullopt);
    // Stops the test here if the entry is missing, since the next line dereferences the result.
    ASSERT_TRUE(bundle->Read("models/WP_roduza_01.glb"));
    EXPECT_EQ(AsText(*bundle->Read("models/WP_roduza_01.glb")), "rifle");
    EXPECT_FALSE(bundle->Read("models"));

    ASSERT_TRUE(bundle->ExtractTo(folder.Path() / "out"));
    EXPECT_EQ(ReadFile(folder.Path() / "out/scenes/Scene_main3D.json"), "{}");

    // The shared pointer still holds the object after this, so the calls below are valid; they
    // simply find nothing any more.
    bundle->Unload();
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_FALSE(bundle->Read("models/WP_roduza_01.glb"));
    EXPECT_EQ(bundle->FindAsset("Scene_main3D"), std::nullopt);
}

TEST(AssetBundles, TemplatesAndScenesComeOutOfTheirEntries) {
    SceneRuntime runtime({.simulatedClock = true});
    TempDir folder;
    const auto file = folder.Path() / "Scene_main3D.assetbundle";
    WriteZip(file, {{"scenes/Scene_main3D.json", R"({"objects": [{"name": "stage", "children": [{"name": "man"}]}]})"},
                    {"WP_roduza_01.json", R"({"children": [{"name": "scope"}]})"},
                    {"broken.json", R"({"children": [)"},
                    {"picture.png", "png"}});
    const auto bundle = AssetBundle::Open(file);
    ASSERT_NE(bundle, nullptr);

    // The JSON gives its root no name, so the name checked below has to come from the asset's.
    const auto rifle = bundle->LoadTemplate("WP_roduza_01");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->GetName(), "WP_roduza_01");
    EXPECT_NE(rifle->GetTransform()->Find("scope"), nullptr);
    // Three ways to get no template: JSON that breaks off, an entry that is no JSON, and no entry
    // at all. Each gives null rather than an exception.
    EXPECT_EQ(bundle->LoadTemplate("broken"), nullptr);
    EXPECT_EQ(bundle->LoadTemplate("picture"), nullptr);
    EXPECT_EQ(bundle->LoadTemplate("missing"), nullptr);

    // The runtime asks this callback for a scene by name, and a false from it makes LoadScene
    // fail, as the "Scene_main3D_01" case below shows. The lambda refers to the local bundle, so
    // scenes must be loaded while that is in scope.
    runtime.SetSceneSource([&](std::string_view name, Scene& scene) { return bundle->LoadScene(name, scene); });
    ASSERT_TRUE(runtime.LoadScene("Scene_main3D"));
    EXPECT_NE(runtime.Find("/stage/man"), nullptr);
    EXPECT_FALSE(runtime.LoadScene("Scene_main3D_01"));
}

TEST(AssetBundles, ABundleWithAnEntryThatCouldEscapeIsRefusedWhole) {
    // The names climb with "..", start at a root or a drive, use backslashes, hold an empty or "."
    // part, end in "..", or contain a line break.
    const char* escaping[] = {
        "../evil.sh",      "models/../../evil.sh", "/etc/cron.d/evil", "models\\..\\evil.sh", "C:/evil.sh",
        "models//evil.sh", "./models/a.glb",       "models/..",        "bad\nname",
    };
    TempDir folder;
    for (const char* name : escaping) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AssetBundle::IsSafeEntryName(name));
        const auto file = folder.Path() / "bad.assetbundle";
        // A harmless entry goes in beside the bad one, to show that Open refuses the archive as a
        // whole and does not just skip the bad name.
        WriteZip(file, {{"models/ok.glb", "fine"}, {name, "#!/bin/sh"}});
        std::string error;
        EXPECT_EQ(AssetBundle::Open(file, &error), nullptr);
        EXPECT_NE(error.find("would leave"), std::string::npos) << error;
    }
    // Two dots count only as a whole path part, so "a..b.glb" passes; spaces and the closing slash
    // of a folder entry pass as well.
    for (const char* name : {"a.glb", "models/a.glb", "models/", "my models/a..b.glb"}) {
        EXPECT_TRUE(AssetBundle::IsSafeEntryName(name)) << name;
    }
    // Unpacked in the temporary folder, "../evil.sh" would land in that folder's parent.
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "evil.sh"));

    // Nor does unpacking follow a link that already stands in the folder.
    const auto file = folder.Path() / "good.assetbundle";
    WriteZip(file, {{"models/ok.glb", "fine"}});
    const auto bundle = AssetBundle::Open(file);
    ASSERT_NE(bundle, nullptr);
    std::filesystem::create_directories(folder.Path() / "out");
    std::filesystem::create_directories(folder.Path() / "elsewhere");
    // With this link, writing out/models/ok.glb would really create elsewhere/ok.glb. The entry
    // name itself is fine, so it is ExtractTo that has to notice.
    std::filesystem::create_directory_symlink(folder.Path() / "elsewhere", folder.Path() / "out/models");
    EXPECT_FALSE(bundle->ExtractTo(folder.Path() / "out"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "elsewhere/ok.glb"));
}

TEST(AssetBundles, AMissingOrForeignFileIsNoBundle) {
    TempDir folder;
    std::string error;
    EXPECT_EQ(AssetBundle::Open(folder.Path() / "none.assetbundle", &error), nullptr);
    EXPECT_NE(error.find("no file"), std::string::npos) << error;
    // This file exists but has the wrong content, which must give another message than a missing
    // file does.
    WriteFile(folder.Path() / "text.assetbundle", "not a zip at all");
    EXPECT_EQ(AssetBundle::Open(folder.Path() / "text.assetbundle", &error), nullptr);
    EXPECT_NE(error.find("is no bundle"), std::string::npos) << error;
}

TEST(WebLoaders, LoadLocalFilesInTheBackgroundAndOpenTheirBundlesOnce) {
    TempDir folder;
    const auto file = folder.Path() / "Downloads dir/city block.assetbundle";
    std::filesystem::create_directories(file.parent_path());
    WriteZip(file, {{"Terrain_City_2.json", "{}"}});

    // The spaces in both the folder and the file name are written as %20, so the loader has to
    // decode the path before it opens the file.
    std::string escaped = "file://" + folder.Path().string() + "/Downloads%20dir/city%20block.assetbundle";
    WebLoader loader(escaped);
    const auto bundle = WaitForBundle(loader);
    ASSERT_NE(bundle, nullptr) << loader.Error();
    EXPECT_TRUE(loader.Error().empty());
    EXPECT_TRUE(bundle->Contains("Terrain_City_2.json"));
    // Compares pointers: a second call hands out the same bundle and does not open the bytes anew.
    EXPECT_EQ(loader.GetAssetBundle(), bundle);

    WebLoader plain(file.string());
    ASSERT_NE(WaitForBundle(plain), nullptr);
}

TEST(WebLoaders, FailuresAreReportedAndNeverBecomeBundles) {
    TempDir folder;
    WriteFile(folder.Path() / "page.html", "<p>hi</p>");
    struct Case {
        std::string url;
        std::string error;  // Empty: it loads, but is no bundle.
    };
    const Case cases[] = {
        {"file://" + folder.Path().string() + "/missing.assetbundle", "no file"},
        {"http://example.com/a.assetbundle", "only local files"},
        {"file://elsewhere/a.assetbundle", "only local files"},
        {"file://" + folder.Path().string() + "/bad%2", "only local files"},
        {"file://" + folder.Path().string() + "/page.html", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WebLoader loader(c.url);
        EXPECT_EQ(WaitForBundle(loader), nullptr);
        if (c.error.empty()) {
            // Loading and opening are separate steps: the page arrives whole and without error,
            // and still GetAssetBundle gives null.
            EXPECT_EQ(loader.Error(), "");
            EXPECT_EQ(loader.Text(), "<p>hi</p>");
        } else {
            EXPECT_NE(loader.Error().find(c.error), std::string::npos) << loader.Error();
            EXPECT_TRUE(loader.Bytes().empty());
        }
    }
}
