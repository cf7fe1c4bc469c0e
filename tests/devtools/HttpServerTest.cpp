/*
 * Drives AbsHttpServer over the loopback with an HTTP client, and by direct calls where no
 * connection is needed. The file tests write into a temporary root, start a server on it and
 * compare status, headers and body. HoldingServer puts requests aside instead of answering, so
 * that tests can look at open exchanges, answer them late or stop the server under them. Since
 * Process then runs beside the test's own thread, its list is guarded by a mutex.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "core/CoreFixture.h"
#include "devtools/http/AbsHttpServer.h"
#include "support/TempDir.h"

namespace {

// Binary mode keeps the bytes as given, so lengths can be compared. The stream is a temporary that
// closes at the end of the statement, before a server reads the file.
void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class FileServerTest : public ::testing::Test {
protected:
    httplib::Result Get(AbsHttpServer& server, const std::string& path) {
        httplib::Client client("127.0.0.1", server.Port());
        return client.Get(path);
    }

    TempDir root;
    LogCapture log;
};

TEST_F(FileServerTest, TheRootPathTakesTheFirstDefaultDocumentThatExistsAndNoOtherPathDoes) {
    WriteFile(root.Path() / "index.htm", "first");
    WriteFile(root.Path() / "default.html", "second");
    WriteFile(root.Path() / "sub" / "index.html", "never");
    AbsHttpServer server(root.Path().string());

    auto reply = Get(server, "/");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "first");
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html");
    // The folder holds an index.html, yet only the root path looks for default documents.
    EXPECT_EQ(Get(server, "/sub/")->status, 404);

    std::filesystem::remove(root.Path() / "index.htm");
    std::filesystem::remove(root.Path() / "default.html");
    EXPECT_EQ(Get(server, "/")->status, 404);
}

TEST_F(FileServerTest, ContentTypesGoByExtensionWithoutRegardToCase) {
    // A dot in a folder's name, as in "dir.d/file", starts no extension; names without one and
    // unknown ones share the fallback type.
    const std::pair<const char*, const char*> cases[] = {
        {"logo.PNG", "image/png"},
        {"app.js", "application/x-javascript"},
        {"symbols.pdb", "application/x-pilot"},
        {"README", "application/octet-stream"},
        {"data.xyz", "application/octet-stream"},
        {"dir.d/file", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(AbsHttpServer::MimeTypeOf(name), type) << name;
    EXPECT_EQ(AbsHttpServer::MimeTypeMappings().size(), 64u);

    WriteFile(root.Path() / "logo.PNG", "png bytes");
    AbsHttpServer server(root.Path().string());
    auto reply = Get(server, "/logo.PNG");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(reply->get_header_value("Content-Length"), "9");
    EXPECT_TRUE(reply->get_header_value("Last-Modified").ends_with(" GMT"));
    EXPECT_EQ(reply->body, "png bytes");
}

TEST_F(FileServerTest, PathsThatLeaveTheRootAreAnsweredAsMissing) {
    WriteFile(root.Path() / "site" / "page.txt", "inside");
    // The file outside the root exists, so a 404 below means that the path was turned down, not
    // that nothing was there.
    WriteFile(root.Path() / "secret.txt", "outside");
    AbsHttpServer server((root.Path() / "site").string());
    EXPECT_EQ(Get(server, "/page.txt")->status, 200);
    // A NUL would end the name where the file system reads it: "page.txt" served under the type of ".png".
    for (const char* path :
         {"/../secret.txt", "/a/../../secret.txt", "//etc/passwd", "/%2e%2e/secret.txt", "/page.txt%00.png"}) {
        auto reply = Get(server, path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
        EXPECT_EQ(reply->body, "") << path;
    }
}

TEST_F(FileServerTest, PagesOfOtherSitesAreRefusedAndOnTheLoopbackSoAreNamesThatAreNotIt) {
    // An origin, if given, must match the host down to the port on both servers. The loopback
    // server also wants a host that names the loopback, in upper or lower case; an empty host
    // passes.
    struct Case {
        const char* host;
        const char* origin;
        bool onLoopback;
        bool onEveryInterface;
    };
    const Case cases[] = {
        {"127.0.0.1:8080", "", true, true},
        {"localhost:8080", "http://localhost:8080", true, true},
        {"[::1]:8080", "http://[::1]:8080", true, true},
        {"LOCALHOST", "", true, true},
        {"", "", true, true},  // no browser sends a request without one
        {"127.0.0.1:8080", "http://evil.example", false, false},
        {"127.0.0.1:8080", "null", false, false},
        {"127.0.0.1:8080", "http://127.0.0.1:9090", false, false},
        // A site's own name, pointed at this machine: its page's requests seem its own.
        {"evil.example:8080", "http://evil.example:8080", false, true},
        {"evil.example:8080", "", false, true},
        {"127.0.0.1.evil.example", "", false, true},
        {"192.168.1.5:8080", "http://192.168.1.5:8080", false, true},
    };
    // Port 0 lets the system choose a free one, which Port() then tells. The two servers differ
    // only in the address they listen on.
    AbsHttpServer loopback(root.Path().string(), 0, "127.0.0.1");
    AbsHttpServer everywhere(root.Path().string(), 0, "0.0.0.0");
    for (const auto& c : cases) {
        const HttpExchange::Request request{"POST", "/method", "{}", true, "application/json", c.host, c.origin};
        EXPECT_EQ(loopback.Admits(request), c.onLoopback) << c.host << " " << c.origin;
        EXPECT_EQ(everywhere.Admits(request), c.onEveryInterface) << c.host << " " << c.origin;
    }

    WriteFile(root.Path() / "page.txt", "page");
    httplib::Client client("127.0.0.1", loopback.Port());
    EXPECT_EQ(client.Get("/page.txt")->status, 200);
    const auto refused = client.Get("/page.txt", {{"Origin", "http://evil.example"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(refused->body, "");
    EXPECT_EQ(loopback.OpenExchanges(), 0u);
    // The refused request over the wire logs this line; the direct Admits calls above leave none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "another site"), 1);
}

TEST_F(FileServerTest, LargeFilesStreamWhole) {
    std::string big(100000, 'x');
    // Every seventh byte changes, in a pattern that repeats after 182 bytes, so a lost or
    // misplaced piece would show.
    for (std::size_t i = 0; i < big.size(); i += 7) big[i] = char('a' + i % 26);
    WriteFile(root.Path() / "big.bin", big);
    AbsHttpServer server(root.Path().string());
    auto reply = Get(server, "/big.bin");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, big);
}

TEST(HttpDateTest, IsTheFormOfHttpInUtc) {
    EXPECT_EQ(AbsHttpServer::HttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
}

/// Leaves every exchange open until the test answers it.
class HoldingServer : public AbsHttpServer {
public:
    using AbsHttpServer::AbsHttpServer;
    // Stopping here, not in the base, ends the calls to Process while the mutex and the list still
    // exist; they are gone before the base's destructor runs.
    ~HoldingServer() override { Stop(); }
    void Process(const std::shared_ptr<HttpExchange>& exchange) override {
        std::lock_guard lock(mutex);
        held.push_back(exchange);
    }
    // Returns a copy, so callers can walk it without the lock while requests still come in.
    std::vector<std::shared_ptr<HttpExchange>> Held() {
        std::lock_guard lock(mutex);
        return held;
    }
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpExchange>> held;
};

// Gives up silently after 500 waits of 10 ms, about 5 s, so the caller has to check the condition
// itself.
void WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST_F(FileServerTest, RequestsAreAcceptedWithoutWaitingForEarlierOnesAndRepliesMayComeLater) {
    HoldingServer server(root.Path().string());
    std::string bodies[2];
    std::thread clients[2];
    for (int i = 0; i < 2; ++i) {
        clients[i] = std::thread([&, i] {
            httplib::Client client("127.0.0.1", server.Port());
            if (auto reply = client.Get("/" + std::to_string(i))) bodies[i] = reply->body;
        });
    }
    // Both being open at once shows that the second was taken in while the first had no answer.
    WaitFor([&] { return server.OpenExchanges() == 2; });
    ASSERT_EQ(server.OpenExchanges(), 2u);
    // The requests may arrive in either order, so each reply is made from its own request's path.
    for (const auto& exchange : server.Held()) server.ResponseString(exchange, "for " + exchange->GetRequest().path);
    for (auto& client : clients) client.join();
    EXPECT_EQ(bodies[0], "for /0");
    EXPECT_EQ(bodies[1], "for /1");
    EXPECT_EQ(server.OpenExchanges(), 0u);
}

TEST_F(FileServerTest, StopReleasesOpenExchangesAndServesNoMore) {
    HoldingServer server(root.Path().string());
    std::atomic<bool> answered = false;
    std::thread client([&] {
        httplib::Client c("127.0.0.1", server.Port());
        (void)c.Get("/waiting");
        answered = true;
    });
    WaitFor([&] { return server.OpenExchanges() == 1; });
    // The exchange is never answered; Stop has to let go of it for the count below to fall to 0.
    server.Stop();
    client.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(server.OpenExchanges(), 0u);
    httplib::Client late("127.0.0.1", server.Port());
    late.set_connection_timeout(0, 200000);
    EXPECT_FALSE(late.Get("/late"));
    // Still the one from /waiting: the late request never reached Process.
    EXPECT_EQ(server.Held().size(), 1u);
}

TEST_F(FileServerTest, TextRepliesAreSentInPiecesAndAnEmptyTextIsMissing) {
    HoldingServer server(root.Path().string());
    const auto reply = [&](std::string_view text) {
        // An exchange made from a request alone records what is sent, so status, headers and
        // pieces can be read back without a client.
        auto exchange = std::make_shared<HttpExchange>(HttpExchange::Request{"GET", "/x"});
        server.ResponseString(exchange, text);
        return exchange;
    };
    auto empty = reply("");
    EXPECT_TRUE(empty->IsClosed());
    EXPECT_EQ(empty->Status(), 404);
    EXPECT_TRUE(empty->Headers().empty());

    auto abc = reply("abc");
    EXPECT_EQ(abc->Status(), 200);
    EXPECT_EQ(abc->Header("Content-Length"), "3");
    EXPECT_EQ(abc->Header("Content-Type"), "application/octet-stream");

    auto big = reply(std::string(40000, 'y'));
    // 40000 = 2 * 16384 + 7232: full pieces first, then the rest.
    EXPECT_EQ(big->Pieces(), (std::vector<std::size_t>{16384, 16384, 7232}));
    EXPECT_EQ(big->Body().size(), 40000u);
}

}  // namespace
