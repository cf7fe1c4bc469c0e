#pragma once

#include <string>

#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

class IDownloader;

/// Downloads two bundles through the download queue, then opens the scene bundle and loads a scene from it.
/// The two addresses are a developer's build server, given per test.
class DownloadTest : public engine::Script {
public:
    std::string sceneBundleUrl;
    std::string resourceBundleUrl;
    std::string sceneName = "Terrain_City_2-City_1";
    bool loaded = false;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnFinish(IDownloader& downloader);
    engine::Routine LoadC();

    static void Reflect(engine::TypeBuilder<DownloadTest>& type);
};

/// Puts a registered bundle's content into the scene through the bundle registry.
class AssetBundleTest : public engine::Script {
public:
    /// A developer's bundle of weapons, as a "file:///" address.
    std::string BundleURL;
    std::string SceneURL;
    std::string recordName = "Terrain_Cargo_2-Cargo_1";
    std::string weaponAsset = "WP_roduza_01";

    void OnStart() override;
    /// Copies one weapon out of the bundle at `BundleURL` into the scene.
    engine::Routine Load();

    static void Reflect(engine::TypeBuilder<AssetBundleTest>& type);
};

/// Lists what a bundle file holds, one line an asset.
class AssetBundlePrinter : public engine::Script {
public:
    /// The bundle's path below the game's asset folder.
    std::string path;

    void OnStart() override;
    engine::Routine PrintC();

    static void Reflect(engine::TypeBuilder<AssetBundlePrinter>& type);
};
