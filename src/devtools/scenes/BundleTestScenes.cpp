/*
 * Fetches, opens and lists asset bundles in three independent scripts. The first hands two
 * addresses to the download manager in one comma-separated string, learns of the finish through a
 * delegate, and lets its next frame start the routine that opens the stored file. The routines
 * share one pattern: poll a WebLoader step by step until it is done, take the bundle, and throw if
 * what they need is not there.
 */
#include "devtools/scenes/BundleTestScenes.h"

#include "core/Logger.h"
#include "engine/base/Log.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/WebLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "platform/bundles/AssetBundleLoader.h"
#include "platform/download/DownloadManager.h"

namespace {

/// What kind of asset an entry of a bundle is, by its extension.
std::string KindOf(const std::string& entry) {
    // The search takes the last dot, so "maps/rock.v2.glb" gives ".glb" and "Model". Matching is
    // case-sensitive: ".PNG", like an entry without a dot, falls through to "TextAsset".
    const auto dot = entry.find_last_of('.');
    const std::string extension = dot == std::string::npos ? "" : entry.substr(dot);
    if (extension == ".json") return "GameObject";
    if (extension == ".glb") return "Model";
    if (extension == ".png") return "Texture";
    if (extension == ".wav") return "AudioClip";
    if (extension == ".mat") return "Material";
    return "TextAsset";
}

}  // namespace

void DownloadTest::OnStart() {
    auto& manager = DownloadManager::Instance();
    // Subscribed before the download is requested, so that a finish reported at once is not
    // missed.
    manager.onFinish += engine::Delegate<void(IDownloader&)>(this, &DownloadTest::OnFinish);
    manager.Download("1", sceneBundleUrl + "," + resourceBundleUrl, "", "", false);
}

void DownloadTest::OnDestroyed() {
    // With no manager there is nothing to unsubscribe from. Otherwise the delegate, which refers
    // to this object, must go before the object does; it is rebuilt from the same object and
    // method to match the one added in OnStart.
    if (auto* manager = DownloadManager::TryInstance()) {
        manager->onFinish -= engine::Delegate<void(IDownloader&)>(this, &DownloadTest::OnFinish);
    }
}

void DownloadTest::OnFinish(IDownloader&) {
    loaded = true;
}

void DownloadTest::OnFrame() {
    if (!loaded) return;
    // Cleared before the routine starts, so that one raise of the flag starts one load; finishes
    // that arrive between two frames merge into one.
    loaded = false;
    StartRoutine(LoadC());
}

engine::Routine DownloadTest::LoadC() {
    // The scene bundle as the queue stored it.
    engine::WebLoader loader(DownloadManager::DIR() + DownloadManager::GetFileNameWithExt(sceneBundleUrl).value_or(""));
    while (!loader.IsDone()) co_yield nullptr;
    const auto bundle = loader.GetAssetBundle();
    if (!bundle) throw std::runtime_error("the downloaded scene bundle cannot be opened: " + loader.Error());
    Logger::D(bundle->GetName());
    // The yield after this request keeps the routine's locals, among them the loader and the
    // bundle, alive for one more step.
    engine::SceneRuntime::Get().LoadSceneAsync(sceneName);
    co_yield nullptr;
}

void DownloadTest::Reflect(engine::TypeBuilder<DownloadTest>& type) {
    type.Base<engine::Script>()
        .Field("sceneBundleUrl", &DownloadTest::sceneBundleUrl)
        .Field("resourceBundleUrl", &DownloadTest::resourceBundleUrl)
        .Field("sceneName", &DownloadTest::sceneName);
}

void AssetBundleTest::OnStart() {
    AssetBundleLoader::Instance().InstantiateByName(recordName,
                                                    [](AssetBundleEvent, const AssetBundleLoader::Record&) {});
}

engine::Routine AssetBundleTest::Load() {
    Logger::D(BundleURL);
    engine::WebLoader loader(BundleURL);
    while (!loader.IsDone()) co_yield nullptr;
    const auto bundle = loader.GetAssetBundle();
    // A bundle that did not open becomes a null template here, so the check below covers it
    // together with a missing asset.
    const auto weapon = bundle ? bundle->LoadTemplate(weaponAsset) : nullptr;
    if (!weapon) throw std::runtime_error("no " + weaponAsset + " in " + BundleURL);
    engine::SceneRuntime::Get().Instantiate(*weapon);
}

void AssetBundleTest::Reflect(engine::TypeBuilder<AssetBundleTest>& type) {
    type.Base<engine::Script>()
        .Field("BundleURL", &AssetBundleTest::BundleURL)
        .Field("SceneURL", &AssetBundleTest::SceneURL)
        .Field("recordName", &AssetBundleTest::recordName)
        .Field("weaponAsset", &AssetBundleTest::weaponAsset);
}

void AssetBundlePrinter::OnStart() {
    StartRoutine(PrintC());
}

engine::Routine AssetBundlePrinter::PrintC() {
    const std::string url = "file:///" + engine::Resources::Root().string() + "/" + path;
    engine::LogDebug(url);
    engine::WebLoader loader(url);
    while (!loader.IsDone()) co_yield nullptr;
    const auto bundle = loader.GetAssetBundle();
    if (!bundle) throw std::runtime_error("no bundle at " + url + ": " + loader.Error());
    for (const auto& entry : bundle->EntryNames()) engine::LogDebug(entry + ":" + KindOf(entry));
}

void AssetBundlePrinter::Reflect(engine::TypeBuilder<AssetBundlePrinter>& type) {
    type.Base<engine::Script>().Field("path", &AssetBundlePrinter::path);
}
