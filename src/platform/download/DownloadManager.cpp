/*
 * Keeps two collections of download jobs keyed by id, the waiting queue and the running map, and
 * moves jobs from the first to the second. A request becomes a job in the queue, and the private
 * `Download` then marks it running and calls its `Start`. When it finishes, the job leaves the map
 * and the next one is started. The finish may arrive inside `Start`, so the maps must be up to
 * date before that call.
 */
#include "platform/download/DownloadManager.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "platform/download/MultiDownloader.h"
#include "platform/download/SingleDownloader.h"

namespace {
constexpr int kStartTimeoutSeconds = 30;
}  // namespace

std::string DownloadManager::DIR() {
    return (engine::Resources::Root() / "Downloads").string() + "/";
}

std::string DownloadManager::DOWNLOAD_DIR() {
    std::string server = engine::PlayerPrefs::GetString(kAssetServerKey, "");
    while (server.ends_with('/')) server.pop_back();
    return server + "/v3/ResourcesBundles/";
}

std::optional<std::string> DownloadManager::GetFileNameWithExt(const std::string& url) {
    if (url.empty()) return std::nullopt;
    const auto slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::optional<std::string> DownloadManager::GetFileName(const std::string& url) {
    auto name = GetFileNameWithExt(url);
    if (!name) return std::nullopt;
    return name->substr(0, name->find('.'));
}

std::shared_ptr<IDownloader> DownloadManager::Download(const std::string& id, const std::string& src, std::string dst,
                                                       const std::string& md5, bool isNext) {
    // For a comma-separated source this default is built from the end of the whole list;
    // `AddWaiting` drops a destination without a comma, and each file of the group then gets its
    // own.
    if (dst.empty()) dst = DIR() + GetFileNameWithExt(src).value_or("");
    if (const auto running = downloadings.find(id); running != downloadings.end()) {
        auto job = running->second;
        // `Start` returns at once for a job that is downloading or paused, so the empty callbacks
        // do not replace those it has.
        Download(job, {}, {});
        return job;
    }
    // A known id gets its existing job back; the source, destination and MD5 of this call are not
    // applied to it.
    if (auto waiting = waitings.TryGetValue(id)) {
        if (isNext) ReinsertWaiting(waiting);
        StartNextDownloader({}, {});
        return waiting;
    }
    return AddWaiting(id, src, dst, md5, isNext, {}, {});
}

// A finished job is in neither collection, so its id yields null and can be queued afresh.
std::shared_ptr<IDownloader> DownloadManager::GetDownloader(const std::string& id) const {
    if (const auto running = downloadings.find(id); running != downloadings.end()) return running->second;
    return waitings.TryGetValue(id);
}

void DownloadManager::Download(const std::shared_ptr<IDownloader>& downloader, IDownloader::Callback jobFinish,
                               IDownloader::Callback jobProgress) {
    // Must come before `Start`: a job that finishes inside it erases its entry there, and one
    // added afterwards would hold a slot for good.
    downloadings.emplace(downloader->Id(), downloader);
    waitings.Remove(downloader->Id());
    // The finish takes the job out of the running list while its `Start` is still under way, so it is held
    // here; the wrappers themselves hold no reference to it, or it would never be freed.
    const std::shared_ptr<IDownloader> held = downloader;  // NOLINT(performance-unnecessary-copy-initialization)
    held->Start(
        [this, jobFinish = std::move(jobFinish)](IDownloader& job) {
            // Erasing first frees the slot for the next job. If that job finishes inside its own
            // `Start`, listeners hear of its end before this one's.
            downloadings.erase(job.Id());
            StartNextDownloader({}, {});
            onFinish(job);
            if (jobFinish) jobFinish(job);
        },
        [this, jobProgress = std::move(jobProgress)](IDownloader& job) {
            onProgress(job);
            if (jobProgress) jobProgress(job);
        },
        kStartTimeoutSeconds);
}

void DownloadManager::StartNextDownloader(IDownloader::Callback jobFinish, IDownloader::Callback jobProgress) {
    if (downloadings.size() >= std::size_t(sDownloadingCount) || waitings.Count() == 0) return;
    if (auto next = waitings.Next()) Download(next, std::move(jobFinish), std::move(jobProgress));
}

std::shared_ptr<IDownloader> DownloadManager::AddWaiting(const std::string& id, const std::string& src,
                                                         const std::string& dst, const std::string& md5, bool isNext,
                                                         IDownloader::Callback jobFinish,
                                                         IDownloader::Callback jobProgress) {
    // The mutex is recursive because starting a job below can finish it on this thread, and a
    // listener may then queue another.
    std::lock_guard lock(mutexWaitingObject);
    std::shared_ptr<IDownloader> job;
    if (src.find(',') != std::string::npos) {
        // A group keeps the destinations and MD5s it was given, so that each file is checked and put in its place.
        job = std::make_shared<MultiDownloader>(id, src, dst.find(',') != std::string::npos ? dst : std::string(), md5);
    } else {
        job = std::make_shared<SingleDownloader>(id, src, dst, md5);
    }
    if (isNext) {
        waitings.Insert(0, id, job);
    } else {
        waitings.Add(id, job);
    }
    StartNextDownloader(std::move(jobFinish), std::move(jobProgress));
    return job;
}

void DownloadManager::ReinsertWaiting(const std::shared_ptr<IDownloader>& downloader) {
    std::lock_guard lock(mutexWaitingObject);
    waitings.Remove(downloader->Id());
    waitings.Insert(0, downloader->Id(), downloader);
}
