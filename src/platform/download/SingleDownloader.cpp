/*
 * Handles one file in two separate ways. `Start` marks the job completed and calls back on the
 * caller's thread, while `StartTransfer` launches a worker that downloads, checks and moves the
 * file, then settles the state and calls back from its own thread. The state, guarded by
 * `stateMutex` and announced through `stateChanged`, is how `Pause`, `Continue` and `Stop` steer
 * the worker between pieces of data.
 */
#include "platform/download/SingleDownloader.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "core/Logger.h"
#include "platform/download/DownloadManager.h"

namespace {

constexpr const char* kBundleExtension = ".assetbundle";

/// "http://host:port/a/b" as the part the client connects to and the path it asks for.
std::pair<std::string, std::string> SplitUrl(const std::string& url) {
    const auto scheme = url.find("://");
    const auto pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (scheme == std::string::npos || pathStart == std::string::npos) return {url, "/"};
    return {url.substr(0, pathStart), url.substr(pathStart)};
}

// Does not throw on a file system error, which matters on the worker: an exception leaving the
// thread function would end the program.
void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

SingleDownloader::SingleDownloader(std::string id, std::string src, std::string dst, std::string md5)
    : IDownloader(std::move(id), std::move(src), std::move(dst), std::move(md5)) {}

std::shared_ptr<SingleDownloader> SingleDownloader::ForBundle(std::string id, std::string name, std::string md5) {
    // Done before the id is filled in, so "hero" with no id gets both the name and the id
    // "hero.assetbundle".
    if (name.find(kBundleExtension) == std::string::npos) name += kBundleExtension;
    if (id.empty()) id = name;
    return std::make_shared<SingleDownloader>(std::move(id), DownloadManager::DOWNLOAD_DIR() + name,
                                              DownloadManager::DIR() + name, std::move(md5));
}

SingleDownloader::~SingleDownloader() {
    if (downloadWorker.joinable()) {
        // A paused worker sleeps on `stateChanged`, which does not watch the stop token, so it
        // must be notified or the join in the `jthread` destructor would hang. `downloadWorker` is
        // declared last and so is destroyed first, while the members it uses still exist.
        downloadWorker.request_stop();
        stateChanged.notify_all();
    }
}

void SingleDownloader::CurrentState(State value) {
    {
        // The state is atomic, yet it is set under the lock so that a worker about to sleep cannot
        // miss the change between its test and its wait.
        std::lock_guard lock(stateMutex);
        state = value;
    }
    stateChanged.notify_all();
}

void SingleDownloader::Start(Callback finish, Callback progressed, int seconds) {
    const State now = state;
    if (now == State::Downloading || now == State::Paused) return;
    onFinish = std::move(finish);
    onProgress = std::move(progressed);
    timeout = seconds;
    // Set before the callback, because `MultiDownloader::OnChildFinish` reads this state to see
    // whether the child has ended.
    CurrentState(State::Completed);
    if (onFinish) onFinish(*this);
}

void SingleDownloader::Stop() {
    const State now = state;
    if (now == State::Downloading || now == State::Paused) {
        if (downloadWorker.joinable()) {
            downloadWorker.request_stop();
            stateChanged.notify_all();
        }
        // Idle also tells `OnDownloadCompleted` to report nothing. The worker is not joined here;
        // it removes its partial file itself, and the next `StartTransfer` waits for it.
        CurrentState(State::Idle);
    }
    progress = 0;
}

void SingleDownloader::Pause() {
    if (state == State::Downloading) CurrentState(State::Paused);
}

void SingleDownloader::Continue() {
    if (state == State::Paused) CurrentState(State::Downloading);
}

void SingleDownloader::StartTransfer(Callback finish, Callback progressed, int seconds) {
    const State now = state;
    if (now == State::Downloading || now == State::Paused) return;
    // A stopped worker may still be using the callbacks and the error text, so it has to end
    // before they are replaced. For the same reason this must not be called from a transfer's own
    // callbacks: a thread cannot join itself.
    if (downloadWorker.joinable()) downloadWorker.join();
    onFinish = std::move(finish);
    onProgress = std::move(progressed);
    timeout = seconds;
    error.clear();
    progress = 0;
    // Must precede the thread, which gives up on finding any state but downloading or paused.
    CurrentState(State::Downloading);
    downloadWorker = std::jthread([this](const std::stop_token& stop) {
        OnDoDownloadWork(stop);
        if (!stop.stop_requested()) OnDownloadCompleted();
    });
}

// A paused transfer keeps the caller here until another thread continues or stops it.
void SingleDownloader::WaitTransfer() {
    if (downloadWorker.joinable()) downloadWorker.join();
}

void SingleDownloader::OnDoDownloadWork(std::stop_token stop) {
    const std::filesystem::path target(dst);
    // Beside the target, so that the final rename stays within one folder.
    const std::filesystem::path part(dst + TMP);
    {
        std::error_code ignored;
        // A failure here shows up below, when the partial file cannot be opened.
        std::filesystem::create_directories(target.parent_path(), ignored);
    }
    RemoveQuietly(part);  // The old file stays until a checked one replaces it.

    bool failed = false;
    bool cancelled = false;
    try {
        const auto [base, path] = SplitUrl(src);
        httplib::Client client(base);
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error("cannot write " + part.string());
        totalSize = -1;
        currentSize = 0;
        int lastPercent = 0;
        int status = 0;
        const auto result = client.Get(
            path,
            [&](const httplib::Response& response) {
                status = response.status;
                if (response.has_header("Content-Length")) {
                    totalSize = std::stoll(response.get_header_value("Content-Length"));
                }
                // Returning false ends the request, so the body of an error page is never written
                // to the file.
                return status == 200;
            },
            [&](const char* data, std::size_t length) {
                // Cutting the data into pieces of at most 1024 bytes lets a pause or stop take
                // effect between them: 2500 bytes are handled as 1024, 1024 and 452.
                for (std::size_t at = 0; at < length;) {
                    {
                        // A paused job waits here without spinning until it goes on or is stopped.
                        std::unique_lock lock(stateMutex);
                        stateChanged.wait(lock, [&] { return stop.stop_requested() || state != State::Paused; });
                    }
                    if (stop.stop_requested() || state != State::Downloading) {
                        cancelled = true;
                        return false;
                    }
                    const std::size_t piece = std::min<std::size_t>(sBufferSize, length - at);
                    file.write(data + at, std::streamsize(piece));
                    at += piece;
                    currentSize += std::int64_t(piece);
                    // Multiplied before dividing, as whole numbers would otherwise give 0: 1024 of
                    // 4096 bytes is 25. Without a known length the percentage stays 0.
                    if (totalSize > 0) lastPercent = int(currentSize * 100 / totalSize);
                    OnDownloadProgressChanged(lastPercent);
                }
                return true;
            });
        // Closing flushes what is buffered, so a late write error is seen by the check of `file`
        // below.
        file.close();
        if (!cancelled) {
            // The order matters: refusing a status makes `Get` fail as well, so the status is
            // reported before the general error. Status 0 means that no answer came at all.
            if (!result && status == 0) throw std::runtime_error(httplib::to_string(result.error()) + " for " + src);
            if (status != 200)
                throw std::runtime_error("the server answered " + std::to_string(status) + " for " + src);
            if (!result) throw std::runtime_error(httplib::to_string(result.error()) + " for " + src);
            // Catches a short file even when no MD5 was given; a total of -1 means the server
            // named no length.
            if (totalSize >= 0 && currentSize != totalSize) {
                throw std::runtime_error("the server sent " + std::to_string(currentSize.load()) + " of " +
                                         std::to_string(totalSize.load()) + " bytes of " + src);
            }
            if (!file) throw std::runtime_error("cannot write " + part.string());
        }
    } catch (const std::exception& failure) {
        Logger::E(failure.what());
        // Written before the state changes, so whoever sees `State::Error` finds the reason in
        // place.
        error = failure.what();
        CurrentState(State::Error);
        failed = true;
    }

    if (failed || cancelled) {
        RemoveQuietly(part);
    } else if (IsMatchMd5(part.string())) {
        std::error_code moved;
        // Replaces an existing target, and is reached only once the partial file has passed its
        // check.
        std::filesystem::rename(part, target, moved);
        if (moved) {
            error = "cannot move the download to " + dst + ": " + moved.message();
            Logger::E(error);
            CurrentState(State::Error);
            RemoveQuietly(part);
        }
    } else {
        // No error text goes with this; the state alone tells a wrong checksum from other
        // failures.
        CurrentState(State::ErrorMd5);
        RemoveQuietly(part);
    }
}

void SingleDownloader::OnDownloadProgressChanged(int percent) {
    progress = float(percent) * 0.01f;
    if (onProgress) onProgress(*this);
}

void SingleDownloader::OnDownloadCompleted() {
    if (state == State::Idle) return;  // Stopped.
    if (state != State::Error && state != State::ErrorMd5) {
        // Hashes the file again at its final place, which costs a second full read when an MD5 is
        // expected. A pause that came after the last piece is overwritten here.
        CurrentState(IsMatchMd5() ? State::Completed : State::ErrorMd5);
    }
    if (onFinish) onFinish(*this);
}

std::optional<std::string> SingleDownloader::GetMd5Hash(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
    std::array<char, 16384> buffer{};
    while (file) {
        file.read(buffer.data(), buffer.size());
        // The last read usually fails for reaching the end but still delivers bytes: a 20000-byte
        // file comes as 16384 and then 3616.
        if (file.gcount() > 0) EVP_DigestUpdate(context.get(), buffer.data(), std::size_t(file.gcount()));
    }
    if (file.bad()) return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xAF becomes "af", and the 16 bytes of an MD5 make 32
        // characters.
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

bool SingleDownloader::IsMatchMd5(const std::string& path) const {
    if (md5.empty()) return true;
    const auto hash = GetMd5Hash(path);
    // The computed text is lower-case, so an expected MD5 in capitals does not match. A file that
    // cannot be read does not match either.
    return hash && !hash->empty() && *hash == md5;
}
