#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/download/IDownloader.h"

/// A job for one file. `Start` reports it finished at once, since the game ships every bundle it uses; the
/// transfer itself runs only when `StartTransfer` asks for it, on a worker thread of its own.
class SingleDownloader : public IDownloader {
public:
    static constexpr const char* TMP = ".tmp";
    static constexpr int sDefaultTimeout = 10000;
    static constexpr int sBufferSize = 1024;

    SingleDownloader(std::string id, std::string src, std::string dst, std::string md5);
    /// A bundle by name: fetched from the asset server into the download folder.
    static std::shared_ptr<SingleDownloader> ForBundle(std::string id, std::string name, std::string md5 = {});
    ~SingleDownloader() override;

    State CurrentState() const override { return state.load(); }
    void CurrentState(State value) override;
    float Progress() const override { return progress.load(); }
    void Progress(float value) override { progress = value; }
    std::int64_t TotalSize() const override { return totalSize.load(); }
    void TotalSize(std::int64_t value) override { totalSize = value; }
    std::int64_t CurrentSize() const override { return currentSize.load(); }
    void CurrentSize(std::int64_t value) override { currentSize = value; }

    void Start(Callback onFinish, Callback progressed, int seconds) override;
    void Stop() override;
    void Pause() override;
    void Continue() override;

    /// Fetches `Src` for real on a worker thread: progress and the finish are reported from that thread. The
    /// file at `Dst` is replaced only by a complete file that passes the MD5 check.
    void StartTransfer(Callback onFinish, Callback progressed, int timeoutSeconds);
    /// Waits until a running transfer has ended.
    void WaitTransfer();

    /// The MD5 of a file's bytes in lower-case hexadecimal; none when it cannot be read.
    static std::optional<std::string> GetMd5Hash(const std::string& path);
    /// True without an expected MD5; otherwise only when the file's MD5 is exactly the expected one.
    bool IsMatchMd5(const std::string& path) const;
    bool IsMatchMd5() const { return IsMatchMd5(dst); }

    bool operator==(const SingleDownloader& other) const { return id == other.id; }

private:
    void OnDoDownloadWork(std::stop_token stop);
    void OnDownloadProgressChanged(int percent);
    void OnDownloadCompleted();

    int timeout = sDefaultTimeout;
    std::atomic<State> state = State::Idle;
    std::atomic<float> progress = 0;
    std::atomic<std::int64_t> totalSize = -1;
    std::atomic<std::int64_t> currentSize = 0;
    Callback onFinish, onProgress;

    std::mutex stateMutex;
    std::condition_variable stateChanged;
    std::jthread downloadWorker;
};
