/*
 * Checks the in-game debug web server from the outside, with real HTTP requests, and its helpers
 * by direct calls. The fixture swaps in a recording host, a small value table and a fixed screen
 * image, so each effect of a request can be read from `set` or `host.calls`. Requests arrive on
 * server threads, while commands wait for the game's frames and run one per frame. That is why the
 * tests run frames between sending a command and looking for its effect. The last test leaves the
 * fixture out and works on the real value table.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <future>
#include <map>

#include "core/CoreFixture.h"
#include "data/context/GameContext.h"
#include "devtools/RegisterDevtoolTypes.h"
#include "devtools/http/DebugServer.h"
#include "devtools/http/DebugServerHelper.h"
#include "engine/host/Host.h"
#include "engine/scene/Resources.h"
#include "support/TempDir.h"

namespace {

/// Remembers the host calls it gets.
class RecordingHost : public engine::Host {
public:
    // Flattens a call into one text, such as "click 12 340". Each argument is read as an int, so
    // this host suits only calls with whole numbers.
    engine::Value Call(std::string_view method, std::span<const engine::Value> arguments) override {
        std::string call(method);
        for (const auto& argument : arguments) call += " " + std::to_string(argument.As<int>());
        calls.push_back(call);
        return {};
    }
    std::vector<std::string> calls;
};

class DebugServerTest : public CoreTest {
protected:
    DebugServerTest() {
        RegisterDevtoolTypes();
        std::filesystem::create_directories(assets.Path() / "http_debug");
        std::ofstream(assets.Path() / "http_debug" / "index.html") << "<html>page</html>";
        engine::Resources::SetRoot(assets.Path());
        engine::SetHost(&host);
        // The table is shared by the whole process. The destructor puts it back, which the
        // DebugServerValues test relies on when both run in one process.
        saved = DebugServer::Values();
        DebugServer::Values() = {
            [this](const auto& onKv) {
                // `order` fixes the listing order and its second halves go unused; the map alone
                // would list st_json first.
                for (const auto& [key, value] : order) onKv(key, values[key]);
            },
            [this](const std::string& key, const std::string& value) {
                // Unknown keys are refused without a trace, so `set` holds successful changes
                // only, in the order they were made.
                if (!values.contains(key)) return false;
                values[key] = value;
                set.push_back(key + "=" + value);
                return true;
            },
        };
        DebugServerHelper::SetScreenReader([] {
            engine::Image image(4, 2, {10, 20, 30, 255});
            // One odd pixel in a corner shows whether the picture gets flipped on its way out.
            // With two rows, y = 1 is the top one, so y counts upwards.
            image.At(0, 1) = {255, 0, 0, 255};
            return std::optional(image);
        });
    }
    ~DebugServerTest() override {
        // The host is a member of this fixture, so the global pointer must be cleared before it
        // goes. The reset of Configure keeps a later test from opening a port it did not ask for.
        engine::SetHost(nullptr);
        DebugServer::Values() = saved;
        DebugServerHelper::Configure(std::nullopt, "127.0.0.1");
    }

    // Call DebugServerHelper::Configure first: without it the helper is created but Server() is
    // null.
    DebugServerHelper& StartHelper() {
        auto object = engine::GameObject::Create("debug");
        return *object->AddComponent<DebugServerHelper>();
    }

    /// Sends a request on its own thread while the frames run, and returns the reply.
    httplib::Result Request(int port, const std::string& path, const std::string& body = {}) {
        // The lambda borrows the arguments by reference, which holds because this function returns
        // only after get(). Frames must go on meanwhile, since a reply that needs work from the
        // game's thread would otherwise never come.
        auto reply = std::async(std::launch::async, [&] {
            httplib::Client client("127.0.0.1", port);
            return body.empty() ? client.Get(path) : client.Post(path, body, "application/json");
        });
        while (reply.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) runtime.RunFrame();
        return reply.get();
    }

    TempDir assets;
    RecordingHost host;
    DebugServer::ValueTable saved;
    std::vector<std::pair<std::string, std::string>> order = {
        {"st_money", ""}, {"st_name", ""}, {"st_json", ""}, {"st_sound", ""}};
    std::map<std::string, std::string> values = {
        {"st_money", "5000"}, {"st_name", "Roduza"}, {"st_json", "{\"a\":1}"}, {"st_sound", "True"}};
    std::vector<std::string> set;
};

TEST_F(DebugServerTest, ServesThePageTheValuesAndTheScreen) {
    // Port 0 lets the system choose a free port, so the real number has to be read back from
    // Port().
    DebugServerHelper::Configure(0, "127.0.0.1");
    auto& helper = StartHelper();
    ASSERT_NE(helper.Server(), nullptr);
    const int port = helper.Server()->Port();

    auto page = Request(port, "/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "<html>page</html>");
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html");

    // A page file that cannot be loaded is missing, and no path leaves the page's folder, encoded or not.
    for (const char* path : {"/missing.js", "/../prefs.db", "/%2e%2e/prefs.db", "/a/%2E%2E/%2e%2e/prefs.db", "/."}) {
        // "%2e" is an encoded dot, so "/%2e%2e/prefs.db" means the same as "/../prefs.db". A
        // refused path looks just like a missing file: status 404 and no body.
        auto missing = Request(port, path);
        ASSERT_TRUE(missing) << path;
        EXPECT_EQ(missing->status, 404) << path;
        EXPECT_EQ(missing->body, "") << path;
    }

    auto script = Request(port, "/game_context.js");
    ASSERT_TRUE(script);
    // The entries follow the table's order, and st_json is left out, so st_sound comes directly
    // after st_name.
    EXPECT_NE(script->body.find("{key:'st_money', value:'5000'},\n{key:'st_name', value:'Roduza'},\n"
                                "{key:'st_sound', value:'True'},\n"),
              std::string::npos);
    EXPECT_EQ(script->body.find("st_json"), std::string::npos);
    EXPECT_NE(script->body.find("el: '#game_context'"), std::string::npos);

    auto screen = Request(port, "/screen.png");
    ASSERT_TRUE(screen);
    ASSERT_GT(screen->body.size(), 8u);
    // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
    // PNG.
    EXPECT_EQ(screen->body.substr(1, 3), "PNG");
    auto decoded = engine::Image::Decode(
        std::span(reinterpret_cast<const uint8_t*>(screen->body.data()), screen->body.size()), "capture");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 4);
    EXPECT_EQ(decoded->At(0, 1).r, 255);  // The red pixel stays at the top left.
}

TEST_F(DebugServerTest, ValuesStandInTheScriptAsTextWhateverTheyHold) {
    // A line break, a quote or a backslash in a value would otherwise end the text early or run as code.
    values["st_name"] = "it's\\ a\r\nname'); alert('x";
    const std::string script = DebugServer::GameContextScript();
    // Quotes and backslashes gain a backslash, and the line break becomes the four characters
    // \r\n, so the value stays one literal on one line.
    EXPECT_NE(script.find(R"({key:'st_name', value:'it\'s\\ a\r\nname\'); alert(\'x'},)"), std::string::npos) << script;
    // Color marks in square brackets need no escaping and pass through unchanged.
    EXPECT_EQ(DebugServer::ScriptText("plain [bf300e]text[-]"), "plain [bf300e]text[-]");
}

TEST_F(DebugServerTest, OversizedAndMalformedRequestsAreRefusedAndTheServerGoesOn) {
    DebugServerHelper::Configure(0, "127.0.0.1");
    auto& helper = StartHelper();
    const int port = helper.Server()->Port();
    httplib::Client client("127.0.0.1", port);
    // One byte above the limit, the smallest body that has to be refused.
    const std::string huge(AbsHttpServer::kMaxRequestBytes + 1, 'x');
    auto refused = client.Post("/method", huge, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    auto longPath = client.Get("/" + std::string(20000, 'a'));
    ASSERT_TRUE(longPath);
    EXPECT_GE(longPath->status, 400);
    // A cut-off object, a command without its value, and an array in place of an object. Only the
    // arrival of a reply is checked, because the commands are not run until a frame comes.
    for (const char* body : {"{", R"({"method":"SetKv","params":{"key":"st_money"}})", R"(["SetKv"])"}) {
        auto reply = client.Post("/method", body, "application/json");
        ASSERT_TRUE(reply) << body;
    }
    // Counted before any frame runs. At one command per frame, the four frames below are enough
    // for all three bad ones.
    const int errors = log.Count(engine::LogLevel::Error, "");
    runtime.RunFrames(4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), errors + 3) << "each bad command is logged";
    EXPECT_TRUE(set.empty());
    // And the next good command still works.
    EXPECT_EQ(Request(port, "/method", R"({"method":"SetKv","params":{"key":"st_money","value":"7"}})")->status, 200);
    // The reply can arrive before the command has run, so it gets further frames before its effect
    // is checked.
    runtime.RunFrames(2);
    EXPECT_EQ(set, std::vector<std::string>{"st_money=7"});
}

TEST_F(DebugServerTest, APageOfAnotherSiteCanNeitherChangeNorReadTheGame) {
    DebugServerHelper::Configure(0, "127.0.0.1");
    auto& helper = StartHelper();
    httplib::Client client("127.0.0.1", helper.Server()->Port());
    const std::string command = R"({"method":"SetKv","params":{"key":"st_money","value":"1"}})";
    // A form of another site posting the command, and a site whose own name it pointed at this machine.
    const httplib::Headers strangers[] = {{{"Origin", "http://evil.example"}},
                                          {{"Host", "evil.example:12704"}, {"Origin", "http://evil.example:12704"}}};
    for (const auto& headers : strangers) {
        const auto posted = client.Post("/method", headers, command, "text/plain");
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->status, 403);
        const auto read = client.Get("/game_context.js", headers);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->status, 403);
        EXPECT_EQ(read->body, "");
    }
    // A refused command that had been queued all the same would run in these frames and show up in
    // `set`.
    runtime.RunFrames(3);
    EXPECT_TRUE(set.empty());
    // The page's own requests name the server as the browser reached it.
    const auto own = client.Post("/method", {{"Origin", "http://127.0.0.1:" + std::to_string(helper.Server()->Port())}},
                                 command, "application/json");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200);
    runtime.RunFrames(2);
    EXPECT_EQ(set, std::vector<std::string>{"st_money=1"});
}

TEST_F(DebugServerTest, CommandsAreAnsweredAtOnceAndRunInOrderOnePerFrame) {
    DebugServerHelper::Configure(0, "127.0.0.1");
    auto& helper = StartHelper();
    const int port = helper.Server()->Port();
    // Ten commands are sent while no frame runs. Each is answered with 200, yet `set` stays empty
    // until the frames below take them one at a time.
    for (int i = 0; i < 10; ++i) {
        httplib::Client client("127.0.0.1", port);
        auto reply = client.Post(
            "/method", R"({"method":"SetKv","params":{"key":"st_money","value":")" + std::to_string(i) + "\"}}",
            "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    }
    EXPECT_TRUE(set.empty());
    runtime.RunFrame();
    EXPECT_EQ(set.size(), 1u);
    runtime.RunFrames(9);
    ASSERT_EQ(set.size(), 10u);
    // Each command carries its own number, so a swapped, lost or repeated one would show.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(set[std::size_t(i)], "st_money=" + std::to_string(i));
}

TEST_F(DebugServerTest, ClicksReachTheHostOnlyWithWholeNumbersGivenAsText) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"method":"Click","params":{"x":"12","y":"340"}})", true},
        {R"({"method":"Click","params":{"x":12,"y":340}})", false},
        {R"({"method":"Click","params":{"x":"1.5","y":"3"}})", false},
        {R"({"method":"Click","params":{"x":"1"}})", false},
        {R"({"method":"Click"})", false},
        {R"(not json)", false},
    };
    for (const auto& [body, reaches] : cases) {
        host.calls.clear();
        const int errors = log.Count(engine::LogLevel::Error, "");
        // Outside the try block, so ToDict must cope with a body that is not JSON; the error is
        // expected from HandleMethod or from the log.
        auto map = DebugServer::ToDict({"POST", "/method", body, true});
        try {
            DebugServer::HandleMethod(map);
        } catch (const std::exception& error) {
            engine::LogError(error.what());
        }
        EXPECT_EQ(host.calls.size(), reaches ? 1u : 0u) << body;
        if (reaches) EXPECT_EQ(host.calls[0], "click 12 340");
        // Each case has to end in exactly one of two ways, a host call or a logged error, so no
        // bad command vanishes silently.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "") > errors, !reaches) << body;
    }
}

TEST_F(DebugServerTest, WithoutTheFlagNoPortOpensAndASecondHelperRemovesItself) {
    // Configure is not called in this test, so the helper starts without a server.
    auto& quiet = StartHelper();
    EXPECT_EQ(quiet.Server(), nullptr);
    EXPECT_EQ(DebugServerHelper::Instance(), &quiet);

    auto second = engine::GameObject::Create("second");
    second->AddComponent<DebugServerHelper>();
    // The second helper's object is looked up only after a frame has run, and the first one must
    // still be the Instance by then.
    runtime.RunFrame();
    EXPECT_EQ(DebugServerHelper::Instance(), &quiet);
    EXPECT_FALSE(runtime.Find("second"));
}

TEST_F(DebugServerTest, DestroyingTheHelperStopsTheServer) {
    DebugServerHelper::Configure(0, "127.0.0.1");
    auto& helper = StartHelper();
    const int port = helper.Server()->Port();
    // No frame runs in this test until the server is gone, so this request stays open and the
    // server is destroyed while a client is waiting.
    std::thread waiting([port] {
        httplib::Client client("127.0.0.1", port);
        (void)client.Get("/game_context.js");
    });
    while (helper.Server()->OpenExchanges() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    runtime.DestroyImmediate(helper.GetGameObject());
    // Returns promptly only if stopping the server also ended the open exchange; otherwise the
    // client would wait for its own timeout.
    waiting.join();
    httplib::Client late("127.0.0.1", port);
    // Zero seconds plus 200000 microseconds: the connection attempt gives up after 0.2 s.
    late.set_connection_timeout(0, 200000);
    EXPECT_FALSE(late.Get("/"));
    runtime.RunFrames(3);  // The queued work of the closed request is dropped.
}

}  // namespace

namespace {

// A plain TEST without the fixture, so Values() is the real table over GameContext. It expects
// music on and a sensitivity of 50 at the start, so changes left by an earlier test in the same
// process would break it.
TEST(DebugServerValues, ListThePlayersStateInKeyOrderAndSetItFromText) {
    const auto& values = DebugServer::Values();
    std::vector<std::string> keys;
    std::map<std::string, std::string> listed;
    values.traverse([&](const std::string& key, const std::string& value) {
        keys.push_back(key);
        listed[key] = value;
    });
    ASSERT_GE(keys.size(), 50u);
    EXPECT_EQ(keys[0], std::string(GameContext::Keys()[0].key));
    EXPECT_EQ(listed["setting_music"], "True");
    EXPECT_EQ(listed["setting_sensitivity"], "50");

    // Booleans are listed as "True", but lower-case "false" is accepted when setting one.
    EXPECT_TRUE(values.set("setting_music", "false"));
    EXPECT_FALSE(GameContext::Instance().setting_music());
    EXPECT_TRUE(values.set("setting_music", "True"));
    EXPECT_TRUE(GameContext::Instance().setting_music());
    EXPECT_TRUE(values.set("setting_sensitivity", "75"));
    EXPECT_EQ(GameContext::Instance().setting_sensitivity(), 75);
    // A text that does not convert and an unknown key both return false. The value stays at 75, as
    // the last line checks.
    EXPECT_FALSE(values.set("setting_sensitivity", "lots"));
    EXPECT_FALSE(values.set("no_such_key", "1"));
    EXPECT_EQ(GameContext::Instance().setting_sensitivity(), 75);
}

}  // namespace
