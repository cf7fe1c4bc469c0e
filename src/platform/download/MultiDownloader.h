#pragma once

#include <vector>

#include "platform/download/IDownloader.h"

/// A job for several files, finished once every file has ended one way or another.
class MultiDownloader : public IDownloader {
public:
    struct MultiInfo {
        /// An empty destination becomes the download folder and the source's file name.
        MultiInfo(std::string id, std::string src, std::string dst, std::string md5);
        std::string id, src, dst, md5;
    };

    /// Sources, destinations and MD5s separated by ","; a list shorter than the sources repeats its last entry.
    /// Each file's id is the group's followed by its place, from 0.
    MultiDownloader(const std::string& ids, const std::string& srcs, const std::string& dsts, const std::string& md5s);
    MultiDownloader(std::string id, const std::vector<MultiInfo>& infos);

    State CurrentState() const override { return state; }
    void CurrentState(State value) override { state = value; }
    float Progress() const override;
    void Progress(float) override {}
    std::int64_t TotalSize() const override;
    void TotalSize(std::int64_t) override {}
    std::int64_t CurrentSize() const override;
    void CurrentSize(std::int64_t) override {}

    void Start(Callback onFinish, Callback progressed, int timeout) override;
    void Stop() override;
    void Pause() override;
    void Continue() override;

    const std::vector<std::shared_ptr<IDownloader>>& Downloaders() const { return downloaders; }

private:
    void OnChildFinish();

    State state = State::Idle;
    Callback onFinish, onProgress;
    std::vector<std::shared_ptr<IDownloader>> downloaders;
};
