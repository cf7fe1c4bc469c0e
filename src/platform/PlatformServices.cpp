/*
 * Fills the game data's service hooks with calls to the platform bridge, the device info, the
 * bundle loader and the download manager. The lambdas capture nothing and look up their singletons
 * when called, so installing them starts no work.
 */
#include "platform/PlatformServices.h"

#include "core/device/SysInfoManager.h"
#include "data/GameDataServices.h"
#include "platform/bridge/PellamPlatform.h"
#include "platform/bundles/AssetBundleLoader.h"
#include "platform/download/DownloadManager.h"

void InstallPlatformServices(GameDataServices& services) {
    services.setAdFree = [](bool adFree) { PellamPlatform::SetAdFree(adFree); };
    services.purchase = [](int productId) { PellamPlatform::Purchase(productId); };
    services.isHighTier = [] { return SysInfoManager::IsSysLevelHigh(); };
    services.bundleExists = [](const std::string& name) { return AssetBundleLoader::Instance().Exists(name); };
    services.bundleFileName = [](const std::string& name) {
        // A name with no known file gives an empty string, as the hook returns no optional.
        return AssetBundleLoader::Instance().GetAssetBundleNameWithExt(name).value_or("");
    };
    services.bundleDownloaded = [](const std::string& name) { return AssetBundleLoader::Instance().Downloaded(name); };
    services.getDownloader = [](const std::string& name) -> std::optional<GameDataServices::Download> {
        const auto job = DownloadManager::Instance().GetDownloader(name);
        // No job is reported as an empty optional, distinct from a job that has made no progress.
        if (!job) return std::nullopt;
        // The state is carried over by its number, so both enums must keep equal values for equal
        // states.
        return GameDataServices::Download{GameDataServices::Download::State(int(job->CurrentState())),
                                          job->CurrentSize(), job->TotalSize()};
    };
    services.startDownload = [](const std::string& name) {
        const auto record = AssetBundleLoader::Instance().GetAssetBundleData(name);
        const std::string file = name + ".assetbundle";
        // Both paths end in the same file name: "guns" gives "guns.assetbundle" after each prefix.
        DownloadManager::Instance().Download(name, DownloadManager::DOWNLOAD_DIR() + file,
                                             DownloadManager::DIR() + file, record ? record->md5 : std::string(),
                                             false);
    };
}
