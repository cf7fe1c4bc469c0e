#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/singletons/Singleton.h"
#include "engine/base/Delegate.h"
#include "platform/download/DictionaryAndList.h"
#include "platform/download/IDownloader.h"

/// The queue of asset-bundle downloads: at most three run at once, the next starts when one finishes, and
/// listeners hear of every job's progress and end.
class DownloadManager : public Singleton<DownloadManager> {
public:
    static constexpr int sDownloadingCount = 3;
    static constexpr int sWaitingCount = 100;
    /// The preference that holds the asset server's address; empty by default.
    static constexpr const char* kAssetServerKey = "asset_server";

    /// The download folder, ending in "/".
    static std::string DIR();
    /// The asset server's folder of bundles, ending in "/".
    static std::string DOWNLOAD_DIR();

    engine::Event<IDownloader&> onFinish;
    engine::Event<IDownloader&> onProgress;

    /// Queues a job, or finds the one of this id. An empty `dst` means the download folder and the source's
    /// file name; `isNext` puts the job first in the queue.
    std::shared_ptr<IDownloader> Download(const std::string& id, const std::string& src, std::string dst,
                                          const std::string& md5, bool isNext);
    /// The running job of this id, else the waiting one, else none.
    std::shared_ptr<IDownloader> GetDownloader(const std::string& id) const;

    /// The part of a URL after its last "/"; none for empty text.
    static std::optional<std::string> GetFileNameWithExt(const std::string& url);
    /// The same, up to its first ".".
    static std::optional<std::string> GetFileName(const std::string& url);

private:
    void Download(const std::shared_ptr<IDownloader>& downloader, IDownloader::Callback jobFinish,
                  IDownloader::Callback jobProgress);
    void StartNextDownloader(IDownloader::Callback jobFinish, IDownloader::Callback jobProgress);
    std::shared_ptr<IDownloader> AddWaiting(const std::string& id, const std::string& src, const std::string& dst,
                                            const std::string& md5, bool isNext, IDownloader::Callback jobFinish,
                                            IDownloader::Callback jobProgress);
    void ReinsertWaiting(const std::shared_ptr<IDownloader>& downloader);

    std::map<std::string, std::shared_ptr<IDownloader>> downloadings;
    DictionaryAndList<std::string, std::shared_ptr<IDownloader>> waitings;
    std::recursive_mutex mutexWaitingObject;
};
