/*
 * Runs the whole game on a simulated clock and checks how the desktop host answers what the game
 * asks of its platform. Plain queries answer at once, while purchases, toasts, the video and
 * clicks take effect in the frames run after the request, so the tests step the game by hand
 * before they look. The overlay shows the sheet, toasts and video, and the results come back to
 * the game through handlers, preferences or script messages.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameApp.h"
#include "core/CoreFixture.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/UiRoot.h"
#include "host/HostOverlay.h"
#include "platform/bridge/PellamPlatform.h"
#include "platform/messages/OrrinHandler.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

namespace {

/// The game on a simulated clock with an offscreen window and the desktop host in place.
class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() {
        // Set before the game exists, so that it is in place when a window is opened. The final 0
        // keeps a value that the environment already has.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        GameApp::Setup setup;
        setup.options.dataDir = data.Path();
        // Noon UTC on 28 December 2026 is 1798459200 in Unix seconds, the number the server time
        // is compared with.
        setup.options.clockStart = std::chrono::sys_days(std::chrono::year{2026} / 12 / 28) + std::chrono::hours(12);
        setup.simulatedClock = true;
        setup.assets = ASSET_DIR;
        // The menu scene on its own stays as it is; "Loading" would start the run and change scenes meanwhile.
        setup.options.scene = "Main";
        game = std::make_unique<GameApp>(setup);
        game->Start();
        game->RunFrame();
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) game->RunFrame();
    }

    /// Saves what the next frame shows, read before it is presented, for a person to look at.
    void Picture(const std::string& name) {
        engine::Image shown;
        auto& runtime = game->Runtime();
        const int handle = runtime.AddPhaseHandler(engine::SceneRuntime::Phase::EndOfFrame,
                                                   [&] { shown = game->GetRenderer()->ReadScreen(); });
        game->RunFrame();
        // The handler writes to the local `shown` by reference, so it must be gone before this
        // function returns.
        runtime.RemovePhaseHandler(handle);
        shown.SavePng(KeptPicturesFolder() / ("host-" + name + ".png"));
    }

    // Members are destroyed in reverse order, so the game goes first, while its data folder and
    // the log capture still exist.
    TempDir data;
    LogCapture log;
    std::unique_ptr<GameApp> game;
};

TEST_F(DesktopHostTest, AnswersTheGamesQueriesAsAHighTierDeviceWithNoAdverts) {
    EXPECT_EQ(AndroidManager::Instance().androidVersion, 33);
    EXPECT_FALSE(PellamPlatform::IsFullScreenShowing());
    EXPECT_TRUE(PellamPlatform::IsOrrinAdsReady());
    EXPECT_EQ(PellamPlatform::GetStorageRoot(), data.Path().string());
    EXPECT_THROW(engine::CallHost("noSuchMethod"), engine::HostError);
    // The text "7" is not turned into a number: an argument of the wrong type throws just as an
    // unknown method does.
    const engine::Value wrong[] = {engine::Value(std::string("7"))};
    EXPECT_THROW(engine::CallHost("purchase", wrong), engine::HostError);

    std::vector<std::int64_t> times;
    OrrinHandler::Instance().onGetServerTime +=
        engine::Delegate<void(std::int64_t)>([&](std::int64_t seconds) { times.push_back(seconds); });
    PellamPlatform::GetTime();
    RunFrames(1);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(double(times[0]), 1798459200.0, 5);  // Noon of the given day, and a frame or two.
}

TEST_F(DesktopHostTest, APurchaseIsConfirmedOnASheetThatChargesNothing) {
    std::vector<int> granted;
    OrrinHandler::Instance().onPurchaseSuccess += engine::Delegate<void(int)>([&](int id) { granted.push_back(id); });
    PellamPlatform::Purchase(0);
    RunFrames(2);
    auto& overlay = HostOverlay::Instance();
    ASSERT_TRUE(overlay.IsSheetShowing());
    Picture("purchase-sheet");
    // Showing the sheet neither grants nor stores anything; that waits for the button.
    EXPECT_TRUE(granted.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AAA"));

    // Tapped where the screen shows the button, as the debug page would: window pixels from the top left.
    const auto* root = overlay.GetGameObject()->GetComponent<engine::UiRoot>();
    const engine::Vec2 button = root->RootToScreen({80, -70});
    // RootToScreen measures y from the bottom and a click measures it from the top, hence the
    // flip: on a screen 720 high, y 290 becomes 430.
    const engine::Value at[] = {engine::Value(int(button.x)), engine::Value(engine::Screen::Height() - int(button.y))};
    engine::CallHost("click", at);
    RunFrames(3);
    EXPECT_FALSE(overlay.IsSheetShowing());
    // The default of -1 tells a missing entry from a stored 0, which is also the id bought here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AAA", -1), 0);
    EXPECT_EQ(granted, std::vector<int>{0});

    PellamPlatform::Purchase(3);
    RunFrames(1);
    overlay.cancel->onClick(nullptr);
    RunFrames(2);
    // Cancelling adds nothing: the list still holds only the purchase of 0, not 3.
    EXPECT_EQ(granted, std::vector<int>{0});
}

TEST_F(DesktopHostTest, ToastsShowOneAfterAnotherAndGo) {
    PellamPlatform::ShowToast("Weapon upgrade complete.");
    // Asked for while the first toast is pending, so its message has to wait its turn.
    PellamPlatform::Rate("com.example");
    RunFrames(2);
    auto& overlay = HostOverlay::Instance();
    EXPECT_EQ(overlay.CurrentToast(), "Weapon upgrade complete.");
    Picture("toast");
    // Counts thirty frames to the second, with two more so that the change of toast has surely
    // happened.
    RunFrames(int(HostOverlay::kToastSeconds * 30) + 2);
    EXPECT_EQ(overlay.CurrentToast(), "There is no store here.");
    RunFrames(int(HostOverlay::kToastSeconds * 30) + 2);
    EXPECT_FALSE(overlay.IsToastShowing());
}

TEST_F(DesktopHostTest, TheVideoStandInTellsTheGameItStartedAndFinished) {
    auto& runtime = game->Runtime();
    // Nothing here calls the two methods directly; they are reached by the names given in Reflect,
    // so those must match the messages sent.
    struct Listener : engine::Script {
        std::vector<std::string> heard;
        void OrrinAdsStart(const std::string&) { heard.emplace_back("start"); }
        void OrrinAdsFinish(const std::string&) { heard.emplace_back("finish"); }
        static void Reflect(engine::TypeBuilder<Listener>& type) {
            type.Base<engine::Script>()
                .Method("OrrinAdsStart", &Listener::OrrinAdsStart)
                .Method("OrrinAdsFinish", &Listener::OrrinAdsFinish);
        }
    };
    engine::RegisterType<Listener>("TestVideoListener");
    auto* listener = engine::GameObject::Create("_OrrinAds")->AddComponent<Listener>();
    PellamPlatform::ShowOrrinAds();
    RunFrames(3);
    EXPECT_TRUE(HostOverlay::Instance().IsVideoShowing());
    Picture("video");
    // Only the start has been heard while the video shows; the finish comes once its time has run
    // out.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"start"});
    RunFrames(int(HostOverlay::kVideoSeconds * 30) + 3);
    EXPECT_FALSE(HostOverlay::Instance().IsVideoShowing());
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start", "finish"}));
    (void)runtime;
}

TEST_F(DesktopHostTest, AClickIsATapAtWindowPixelsFromTheTopLeft) {
    const int height = engine::Screen::Height();
    ASSERT_GT(height, 0);
    const engine::Value at[] = {engine::Value(100), engine::Value(40)};
    engine::CallHost("click", at);
    RunFrames(1);
    // A click lands in the middle of its pixel. Column 100 gives 100.5, and row 40 has its middle
    // 40.5 below the top, so on a screen 720 high y is 679.5 from the bottom.
    EXPECT_NEAR(engine::Input::MousePosition().x, 100.5f, 0.01f);
    EXPECT_NEAR(engine::Input::MousePosition().y, float(height - 40) - 0.5f, 0.01f);
}

}  // namespace
