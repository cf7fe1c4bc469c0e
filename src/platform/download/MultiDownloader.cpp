/*
 * Runs several `SingleDownloader` jobs as one. The constructors build the children, `Start` hands
 * each a callback that leads to `OnChildFinish`, and sizes and progress are summed from the
 * children whenever they are asked for. The group's own state decides whether `Start`, `Stop`,
 * `Pause` and `Continue` are passed on.
 */
#include "platform/download/MultiDownloader.h"

#include "engine/base/Text.h"
#include "platform/download/DownloadManager.h"
#include "platform/download/SingleDownloader.h"

namespace {

/// The i-th entry, or the last when there are fewer; empty for an empty list.
std::string EntryOrLast(const std::vector<std::string>& entries, std::size_t i) {
    // Must come first, as `size() - 1` would wrap round on an empty list. With three sources and
    // two sums, the places 0, 1, 2 take the sums 0, 1, 1.
    if (entries.empty()) return {};
    return entries[std::min(i, entries.size() - 1)];
}

}  // namespace

MultiDownloader::MultiInfo::MultiInfo(std::string id, std::string src, std::string dst, std::string md5)
    : id(std::move(id)), src(std::move(src)), dst(std::move(dst)), md5(std::move(md5)) {
    // `this->` is needed: the parameters have the same names and have already been moved from.
    if (this->dst.empty())
        this->dst = DownloadManager::DIR() + DownloadManager::GetFileNameWithExt(this->src).value_or("");
}

MultiDownloader::MultiDownloader(const std::string& ids, const std::string& srcs, const std::string& dsts,
                                 const std::string& md5s)
    : IDownloader(ids, {}, {}, {}) {
    const auto sources = engine::Split(srcs, ',');
    // An empty list stays without entries, so `EntryOrLast` gives empty text: `MultiInfo` then
    // fills in the default destination, and an empty MD5 means no check.
    const auto targets = dsts.empty() ? std::vector<std::string>{} : engine::Split(dsts, ',');
    const auto sums = md5s.empty() ? std::vector<std::string>{} : engine::Split(md5s, ',');
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const MultiInfo info(ids + std::to_string(i), sources[i], EntryOrLast(targets, i), EntryOrLast(sums, i));
        downloaders.push_back(std::make_shared<SingleDownloader>(info.id, info.src, info.dst, info.md5));
    }
}

MultiDownloader::MultiDownloader(std::string groupId, const std::vector<MultiInfo>& infos)
    : IDownloader(std::move(groupId), {}, {}, {}) {
    for (const auto& info : infos) {
        downloaders.push_back(std::make_shared<SingleDownloader>(info.id, info.src, info.dst, info.md5));
    }
}

std::int64_t MultiDownloader::TotalSize() const {
    std::int64_t total = 0;
    for (const auto& child : downloaders) total += child->TotalSize();
    return total;
}

std::int64_t MultiDownloader::CurrentSize() const {
    std::int64_t total = 0;
    for (const auto& child : downloaders) total += child->CurrentSize();
    return total;
}

float MultiDownloader::Progress() const {
    // Weighted by bytes, not by files: 50 of 100 and 0 of 300 bytes give 50 / 400 = 0.125.
    return float(CurrentSize()) / float(TotalSize());
}

void MultiDownloader::Start(Callback finish, Callback progressed, int timeout) {
    if (state == State::Downloading || state == State::Paused) return;
    onFinish = std::move(finish);
    onProgress = std::move(progressed);
    // Set before the children start, since they may finish, and so end the group, inside the loop.
    state = State::Downloading;
    for (const auto& child : downloaders) {
        child->Start([this](IDownloader&) { OnChildFinish(); },
                     [this](IDownloader&) {
                         if (onProgress) onProgress(*this);
                     },
                     timeout);
    }
}

void MultiDownloader::OnChildFinish() {
    // With three children that finish inside `Start`, the first two calls stop at a child still
    // idle and the third reports the group. A failed child counts as ended, so listeners must look
    // at each child for errors.
    for (const auto& child : downloaders) {
        const State s = child->CurrentState();
        if (s != State::Completed && s != State::Error && s != State::ErrorMd5) return;
    }
    if (onFinish) onFinish(*this);
}

void MultiDownloader::Stop() {
    if (state != State::Downloading && state != State::Paused) return;
    for (const auto& child : downloaders) child->Stop();
}

void MultiDownloader::Pause() {
    if (state != State::Downloading) return;
    state = State::Paused;
    // A child acts on this only while it is downloading itself, so those that have ended keep
    // their result.
    for (const auto& child : downloaders) child->Pause();
}

void MultiDownloader::Continue() {
    if (state != State::Paused) return;
    state = State::Downloading;
    for (const auto& child : downloaders) child->Continue();
}
