#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

/// Where a download job stands.
enum class State { Idle = 0, Downloading = 1, Completed = 2, Paused = 3, Error = 4, ErrorMd5 = 5 };

/// One download job: a file, or a group of files, fetched from `Src` to `Dst`.
class IDownloader {
public:
    using Callback = std::function<void(IDownloader&)>;

    virtual ~IDownloader() = default;

    virtual const std::string& Id() const = 0;
    virtual void Id(std::string value) = 0;
    virtual const std::string& Src() const = 0;
    virtual void Src(std::string value) = 0;
    virtual const std::string& Dst() const = 0;
    virtual void Dst(std::string value) = 0;
    virtual const std::string& Md5() const = 0;
    virtual void Md5(std::string value) = 0;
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
    virtual const std::string& Error() const = 0;
    virtual void Error(std::string value) = 0;

    /// `timeout` is in seconds.
    virtual void Start(Callback onFinish, Callback onProgress, int timeout) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Continue() = 0;
};
