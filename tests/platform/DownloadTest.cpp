/*
 * Tests downloads at two levels. Jobs asked of the shared DownloadManager are complete when
 * Download returns, and are checked for order, ids, paths and sums. SingleDownloader is also
 * driven directly against a small HTTP server on this machine, where StartTransfer works in the
 * background and WaitTransfer blocks until it ends. Those tests put an old file at the target
 * first, to show that only a complete, accepted download replaces it and that the .tmp part is
 * gone afterwards.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <thread>

#include "core/CoreFixture.h"
#include "engine/scene/Resources.h"
#include "platform/download/DictionaryAndList.h"
#include "platform/download/DownloadManager.h"
#include "platform/download/MultiDownloader.h"
#include "platform/download/SingleDownloader.h"
#include "support/TempDir.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(DownloadManager, JobsCompleteAtOnceInCallOrderAndLeaveNothingQueued) {
    auto& manager = DownloadManager::Instance();
    std::vector<std::string> finished;
    // Kept in a variable because the same delegate must be removed at the end: the manager
    // outlives this test, and the listener writes to a local vector.
    const auto listener = engine::Delegate<void(IDownloader&)>([&](IDownloader& job) { finished.push_back(job.Id()); });
    manager.onFinish += listener;
    for (const char* id : {"b01", "b02", "b03"}) {
        auto job = manager.Download(id, std::string("http://assets/") + id + ".assetbundle", "", "", false);
        EXPECT_EQ(job->CurrentState(), State::Completed);
    }
    EXPECT_EQ(finished, (std::vector<std::string>{"b01", "b02", "b03"}));
    for (const char* id : {"b01", "b02", "b03"}) EXPECT_EQ(manager.GetDownloader(id), nullptr);

    auto job = manager.Download("c01", "http://assets/v3/c01.x.assetbundle", "", "", true);
    EXPECT_EQ(job->Dst(), DownloadManager::DIR() + "c01.x.assetbundle");

    finished.clear();
    // A comma in the address makes a group. Its children take the group's id plus their index, g0
    // and g1, and their own ends are not announced: listeners hear only g.
    auto group = manager.Download("g", "http://a/one.assetbundle,http://a/two.assetbundle", "", "", false);
    auto* multi = dynamic_cast<MultiDownloader*>(group.get());
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(multi->Downloaders().size(), 2u);
    EXPECT_EQ(multi->Downloaders()[0]->Id(), "g0");
    EXPECT_EQ(multi->Downloaders()[1]->Id(), "g1");
    EXPECT_EQ(multi->Downloaders()[1]->Dst(), DownloadManager::DIR() + "two.assetbundle");
    EXPECT_EQ(finished, std::vector<std::string>{"g"});
    EXPECT_EQ(manager.GetDownloader("g"), nullptr);
    manager.onFinish -= listener;
}

TEST(DownloadManager, AGroupKeepsItsDestinationsAndSums) {
    auto group = DownloadManager::Instance().Download("h", "http://a/one.bin,http://a/two.bin", "/x/1.bin,/x/2.bin",
                                                      "aaaa,bbbb", false);
    const auto& children = dynamic_cast<MultiDownloader&>(*group).Downloaders();
    EXPECT_EQ(children[0]->Dst(), "/x/1.bin");
    EXPECT_EQ(children[1]->Dst(), "/x/2.bin");
    EXPECT_EQ(children[0]->Md5(), "aaaa");
    EXPECT_EQ(children[1]->Md5(), "bbbb");
}

TEST(DownloadNames, FileNamesAndTheQueue) {
    EXPECT_EQ(DownloadManager::GetFileNameWithExt("http://h/p/b03.low.assetbundle"), "b03.low.assetbundle");
    // The short name ends at the first dot, not the last: b03.low.assetbundle gives b03.
    EXPECT_EQ(DownloadManager::GetFileName("http://h/p/b03.low.assetbundle"), "b03");
    EXPECT_EQ(DownloadManager::GetFileName(""), std::nullopt);

    DictionaryAndList<std::string, std::shared_ptr<int>> queue;
    EXPECT_EQ(queue.Next(), nullptr);
    auto one = std::make_shared<int>(1);
    queue.Add("one", one);
    // The same value under another key is not queued twice. Next also removes what it returns,
    // which is why the count ends at zero.
    queue.Add("again", one);
    EXPECT_EQ(queue.Count(), 1u);
    queue.Insert(0, "two", std::make_shared<int>(2));
    EXPECT_EQ(*queue.Next(), 2);
    EXPECT_EQ(queue.Next(), one);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(DownloadSums, AnEmptySumAcceptsAnythingAndCaseMatters) {
    TempDir dir;
    WriteFile(dir.Path() / "abc", "abc");
    // The file does not exist, and the empty sum still matches: with nothing to compare, the file
    // is not needed.
    SingleDownloader any("x", "", (dir.Path() / "missing").string(), "");
    EXPECT_TRUE(any.IsMatchMd5());
    EXPECT_EQ(SingleDownloader::GetMd5Hash((dir.Path() / "abc").string()), "900150983cd24fb0d6963f7d28e17f72");
    SingleDownloader lower("x", "", (dir.Path() / "abc").string(), "900150983cd24fb0d6963f7d28e17f72");
    SingleDownloader upper("x", "", (dir.Path() / "abc").string(), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_TRUE(lower.IsMatchMd5());
    EXPECT_FALSE(upper.IsMatchMd5());
}

/// A loopback asset server.
class TransferTest : public ::testing::Test {
protected:
    TransferTest() {
        server.Get("/ok.bin", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "application/octet-stream");
        });
        server.Get("/short.bin", [&](const httplib::Request&, httplib::Response& response) {
            // The response promises 100000 bytes but sends the first 50000 and then gives up, so
            // the client sees a body cut short.
            response.set_content_provider(body.size(), "application/octet-stream",
                                          [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset >= body.size() / 2) return false;
                                              return sink.write(body.data(), body.size() / 2);
                                          });
        });
        server.Get("/slow.bin", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(body.size(), "application/octet-stream",
                                          [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                              // At most 2048 bytes go out after a 5 ms pause, so
                                              // the body takes at least 49 writes and about a
                                              // quarter of a second, long enough to pause or stop
                                              // midway.
                                              return sink.write(body.data() + offset,
                                                                std::min<std::size_t>(length, 2048));
                                          });
        });
        // Binding before the thread starts gives the port number right away, and a free port
        // chosen by the system avoids clashes between runs.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        body.resize(100000);
        // The pattern repeats after 251 bytes, and 2048 is not a multiple of that, so a lost or
        // misplaced chunk would change the content.
        for (std::size_t i = 0; i < body.size(); ++i) body[i] = char(i * 31 % 251);
        WriteFile(target, "old file");
    }
    ~TransferTest() override {
        // The listening thread ends only after stop, so joining first would wait forever.
        server.stop();
        thread.join();
    }

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    /// Runs a transfer to its end and gives its final state.
    State Transfer(SingleDownloader& job) {
        int finishes = 0;
        // The counter is a local that the transfer's callback writes to, so the wait must come
        // before it is read or goes out of scope. One finish is expected for failures too.
        job.StartTransfer([&](IDownloader&) { ++finishes; }, {}, 5);
        job.WaitTransfer();
        EXPECT_EQ(finishes, 1);
        return job.CurrentState();
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string body;
    TempDir dir;
    // Built from dir, which must stay declared above it.
    std::filesystem::path target = dir.Path() / "Downloads" / "b03.assetbundle";
    LogCapture log;
};

TEST_F(TransferTest, ACheckedFileReplacesTheOldOne) {
    SingleDownloader job("b03", Url("/ok.bin"), target.string(), "");
    job.Md5(*[&] {
        WriteFile(dir.Path() / "expected", body);
        return SingleDownloader::GetMd5Hash((dir.Path() / "expected").string());
    }());
    EXPECT_EQ(Transfer(job), State::Completed);
    EXPECT_EQ(ReadAll(target), body);
    EXPECT_FLOAT_EQ(job.Progress(), 1);
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
}

TEST_F(TransferTest, AFailedCheckAShortBodyAndAMissingFileLeaveTheOldFile) {
    const std::pair<const char*, State> cases[] = {
        {"/ok.bin", State::ErrorMd5},
        {"/short.bin", State::Error},
        {"/missing.bin", State::Error},
    };
    for (const auto& [path, expected] : cases) {
        // The sum is wrong in all three cases, but only the whole body gets as far as the check;
        // the other two fail earlier with Error.
        SingleDownloader job("b03", Url(path), target.string(), "00000000000000000000000000000000");
        EXPECT_EQ(Transfer(job), expected) << path;
        EXPECT_EQ(ReadAll(target), "old file") << path;
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp")) << path;
    }
    EXPECT_GE(log.Lines(engine::LogLevel::Error).size(), 2u);
}

TEST_F(TransferTest, APausedJobWaitsAndAStoppedOneLeavesNoPart) {
    SingleDownloader job("b03", Url("/slow.bin"), target.string(), "");
    bool finished = false;
    job.StartTransfer([&](IDownloader&) { finished = true; }, {}, 5);
    while (job.CurrentSize() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    job.Pause();
    // Gives a chunk already on its way time to land before the size is read. The next wait of 60
    // ms would let about twelve more chunks in if the pause did not hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto held = job.CurrentSize();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(job.CurrentSize(), held);
    EXPECT_LT(held, std::int64_t(body.size()));
    job.Continue();
    job.WaitTransfer();
    EXPECT_TRUE(finished);
    EXPECT_EQ(job.CurrentState(), State::Completed);
    EXPECT_EQ(ReadAll(target), body);

    WriteFile(target, "old file");
    SingleDownloader stopped("b03", Url("/slow.bin"), target.string(), "");
    stopped.StartTransfer({}, {}, 5);
    while (stopped.CurrentSize() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopped.Stop();
    stopped.WaitTransfer();
    // A stop is not a failure: the state goes back to Idle, and the old file stays because the
    // part never took its place.
    EXPECT_EQ(stopped.CurrentState(), State::Idle);
    EXPECT_EQ(ReadAll(target), "old file");
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
}

}  // namespace
