#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

/// Where a download job stands.
enum class State { Idle = 0, Downloading = 1, Completed = 2, Paused = 3, Error = 4, ErrorMd5 = 5 };

/// One download job: a file, or a group of files, fetched from `Src` to `Dst`. The texts that name it are the
/// same for every kind of job; the rest each kind keeps its own way.
class IDownloader {
public:
    using Callback = std::function<void(IDownloader&)>;

    virtual ~IDownloader() = default;

    const std::string& Id() const { return id; }
    void Id(std::string value) { id = std::move(value); }
    const std::string& Src() const { return src; }
    void Src(std::string value) { src = std::move(value); }
    const std::string& Dst() const { return dst; }
    void Dst(std::string value) { dst = std::move(value); }
    const std::string& Md5() const { return md5; }
    void Md5(std::string value) { md5 = std::move(value); }
    const std::string& Error() const { return error; }
    void Error(std::string value) { error = std::move(value); }
    virtual State CurrentState() const = 0;
    virtual void CurrentState(State value) = 0;
    /// From 0 to 1.
    virtual float Progress() const = 0;
    virtual void Progress(float value) = 0;
    /// In bytes; -1 until a length is known.
    virtual std::int64_t TotalSize() const = 0;
    virtual void TotalSize(std::int64_t value) = 0;
    virtual std::int64_t CurrentSize() const = 0;
    virtual void CurrentSize(std::int64_t value) = 0;

    /// `timeout` is in seconds.
    virtual void Start(Callback onFinish, Callback onProgress, int timeout) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Continue() = 0;

protected:
    IDownloader(std::string id, std::string src, std::string dst, std::string md5)
        : id(std::move(id)), src(std::move(src)), dst(std::move(dst)), md5(std::move(md5)) {}

    std::string id, src, dst, md5, error;
};
