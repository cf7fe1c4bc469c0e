/*
 * Tests the bridge to the platform host, from static calls down to the back key. Without a host,
 * or with an answer of the wrong type, PellamPlatform gives a fixed fallback; with FakeHost
 * installed, the recorded method names show which calls went out and in what order. The host
 * pointer is shared by the whole program, so a test that installs its own host takes it out again
 * before that host is destroyed.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/CoreFixture.h"
#include "data/GameDataServices.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteHelper.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "platform/PlatformServices.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/bridge/PellamPlatform.h"

namespace {

/// A host that answers some methods and records every call.
class FakeHost : public engine::Host {
public:
    engine::Value Call(std::string_view method, std::span<const engine::Value> arguments) override {
        calls.emplace_back(method);
        // Answers set by a test come first; after them show and hide methods succeed quietly and
        // the rest throw, though the call is already recorded by then.
        if (auto found = answers.find(std::string(method)); found != answers.end()) return found->second;
        if (method.starts_with("show") || method.starts_with("hide")) return {};
        throw engine::HostError("no method " + std::string(method));
        (void)arguments;
    }
    std::map<std::string, engine::Value> answers;
    std::vector<std::string> calls;
};

TEST(PellamPlatform, WithoutAHostEveryCallGivesItsFallback) {
    LogCapture log;
    engine::SetHost(nullptr);
    EXPECT_FALSE(PellamPlatform::IsFullScreenShowing());
    EXPECT_FALSE(PellamPlatform::IsFullScreenSmallIsShowing());
    EXPECT_FALSE(PellamPlatform::IsFullScreenSmallIsReady());
    EXPECT_FALSE(PellamPlatform::IsOrrinAdsReady());
    EXPECT_TRUE(PellamPlatform::IsNetworkOk());
    EXPECT_EQ(PellamPlatform::GetUuid(), "Test");
    EXPECT_EQ(PellamPlatform::GetStorageRoot(), FenraSqliteHelper::GetDataPath().string());
    PellamPlatform::ShowAds();
    PellamPlatform::Purchase(3);
    PellamPlatform::ShowToast("hello");
    // Ten calls were made above, seven questions and three commands, so ten lines is the least to
    // expect.
    EXPECT_GE(log.Count(engine::LogLevel::Debug, "there is no host"), 10);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 0u);

    // MoreGames has no fallback: it lets the missing host through as an exception.
    EXPECT_THROW(AppHelper::MoreGames(), engine::HostError);

    const auto& android = AndroidManager::Instance();
    EXPECT_EQ(android.androidVersion, 20);
    EXPECT_TRUE(android.IsHigherThan23());
    EXPECT_FALSE(android.IsHigherThan50());
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
}

TEST(PellamPlatform, AnswersOfTheWrongTypeAlsoGiveTheFallback) {
    LogCapture log;
    FakeHost host;
    host.answers["getUuid"] = engine::Value(42);
    // False differs from the fallback of true, so this shows that a fitting answer is really used.
    host.answers["isNetworkOk"] = engine::Value(false);
    engine::SetHost(&host);
    EXPECT_EQ(PellamPlatform::GetUuid(), "Test");
    EXPECT_FALSE(PellamPlatform::IsNetworkOk());
    engine::SetHost(nullptr);
}

TEST(PellamPlatform, TheFeatureViewStaysQuietWhileAdvertsAreOff) {
    FakeHost host;
    engine::SetHost(&host);
    GameContext::SHOW_ADS = false;
    PellamPlatform::ShowFeatureviewRect(PellamPlatform::LAND_BOTTOM);
    PellamPlatform::ShowFeatureview();
    EXPECT_TRUE(host.calls.empty());
    // The flag is static, so switching it back on also keeps later tests from starting with it
    // off.
    GameContext::SHOW_ADS = true;
    PellamPlatform::ShowFeatureviewRect(PellamPlatform::LAND_BOTTOM);
    EXPECT_EQ(host.calls, std::vector<std::string>{"showFeatureviewRect"});
    engine::SetHost(nullptr);
}

class BackKeyTest : public CoreTest {
protected:
    BackKeyTest() {
        RegisterPlatformTypes();
        engine::InputSystem::EnsureInstalled();
        engine::SetHost(&host);
        engine::GameObject::Create("platform")->AddComponent<PellamPlatformHandler>();
    }
    ~BackKeyTest() override { engine::SetHost(nullptr); }

    void ReleaseBack() {
        // Press and release go in separate frames so that the handler meets the release as an
        // event of its own.
        engine::Input::Post(engine::KeyEvent{engine::Key::Escape, true});
        runtime.RunFrame();
        engine::Input::Post(engine::KeyEvent{engine::Key::Escape, false});
        runtime.RunFrame();
    }

    FakeHost host;
};

TEST_F(BackKeyTest, ReleasingBackClosesAShowingAdvertExitAdvertFirst) {
    host.answers["isFullScreenShowing"] = engine::Value(false);
    host.answers["isFullScreenSmallIsShowing"] = engine::Value(false);
    ReleaseBack();
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "hideAds"), 0);

    host.answers["isFullScreenSmallIsShowing"] = engine::Value(true);
    // Drops the calls of the first round, so the full list can be compared, order included.
    host.calls.clear();
    ReleaseBack();
    const std::vector<std::string> expected = {"isFullScreenShowing", "isFullScreenSmallIsShowing", "hideExitAds",
                                               "hideAds"};
    EXPECT_EQ(host.calls, expected);
}

}  // namespace

namespace {

TEST(PlatformServices, TheRulesReachTheHostAndTheDownloadQueue) {
    FakeHost host;
    engine::SetHost(&host);
    GameDataServices services;
    InstallPlatformServices(services);
    services.purchase(4);
    services.setAdFree(true);
    // FakeHost has no answer for either method and throws after recording it, so both names in the
    // list also show that the first failure did not stop the second call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"purchase", "setAdFree"}));
    engine::SetHost(nullptr);
}

}  // namespace
