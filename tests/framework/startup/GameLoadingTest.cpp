/*
 * Checks the plain GameLoading component: it keeps "Loading" up for a minimum time, then moves to
 * its default scene with the game data reachable through the router. The fixture supplies the
 * scenes from code, along with a bare interface root and a data directory, and its helper runs
 * frames until "Main" is active. The second test registers an interface provider beforehand and
 * expects the loader to stay in "Loading" and log an error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/GameData.h"
#include "data/RegisterDataTypes.h"
#include "data/db/FenraSqliteHelper.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/FrameworkFixture.h"
#include "framework/PellamVantor.h"
#include "framework/providers/SqliteProvider.h"
#include "framework/startup/GameLoading.h"
#include "support/TempDir.h"
#include "ui/RegisterUiTypes.h"
#include "ui/manager/UIProvider.h"
#include "ui/manager/WidgetManager.h"

namespace {

/// "Loading" carries the plain loader, whose default scene is "Main"; the game data lives in a directory of
/// its own.
class PlainStartUp : public FrameworkTest {
protected:
    PlainStartUp() {
        RegisterDataTypes();
        RegisterUiTypes();
        // Preferences are shared by the whole process, so what an earlier test stored must not
        // reach this start.
        engine::PlayerPrefs::DeleteAll();
        FenraSqliteHelper::SetDataPath(dir.Path());
        engine::Resources::Add(typeid(engine::GameObject), "UIPrefab/UI Root",
                               engine::GameObject::CreateDetached("UI Root"));
        runtime.SetSceneSource([](std::string_view name, engine::Scene& scene) {
            if (name == "Loading") {
                auto loader = engine::GameObject::CreateDetached("Loader");
                // Set while the object is still detached, so the name is in place before the
                // loader runs in the scene.
                loader->AddComponent<GameLoading>()->defaultLoading = "Main";
                scene.AddRoot(loader);
            }
            return name == "Loading" || name == "Main";
        });
    }
    ~PlainStartUp() override {
        IRouter& router = PellamVantor::Instance().Router();
        // The loader puts these providers on the shared router, where they would otherwise stay
        // and block the next test's start.
        router.UnregisterProvider(UIProvider::PROVIDER_UI);
        router.UnregisterProvider(SqliteProvider::PROVIDER_DATA);
        GameData::Clear();
    }

    /// The game seconds from the start in "Loading" until "Main" is active; negative when it never comes
    /// within a minute of real time.
    float SecondsToMain() {
        runtime.LoadScene("Loading");
        const float start = engine::Time::RealTime();
        // The limit uses the wall clock, since game time advances with the frames and says nothing
        // about how long the test has really run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            runtime.RunFrame();
            if (runtime.GetActiveScene().GetName() == "Main") return engine::Time::RealTime() - start;
        }
        return -1;
    }

    TempDir dir;
};

}  // namespace

TEST_F(PlainStartUp, HoldsTheLoadingSceneFiveSecondsThenLoadsItsDefaultWithTheDataRoutable) {
    const float seconds = SecondsToMain();
    ASSERT_GE(seconds, 0) << ::testing::PrintToString(log.Lines(engine::LogLevel::Error));
    EXPECT_GE(seconds, GameLoading::kMinimumSeconds);
    EXPECT_FALSE(PellamVantor::Instance().DataSelect<Golds>().empty());
    // This loader registers no timers: setting the time scale only warns.
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "ACTION_TIMER_SET_TIMESCALE"), 1);
}

TEST_F(PlainStartUp, AnInterfaceProviderInPlaceAlreadyEndsThePreparation) {
    UIProvider earlier;
    // The router refuses a provider name already in use, so the loader's own registration fails.
    PellamVantor::Instance().Router().RegisterProvider(UIProvider::PROVIDER_UI, &earlier);
    runtime.LoadScene("Loading");
    // Eight seconds of frames, well past the minimum time, so "Loading" is not still up merely
    // because the loader is waiting.
    runtime.RunFrames(int(8 / kFrame));
    EXPECT_EQ(runtime.GetActiveScene().GetName(), "Loading");
    EXPECT_GE(log.Lines(engine::LogLevel::Error).size(), 1u);
    // The preparation ended before the data provider was registered, so its key leads to no
    // action.
    EXPECT_EQ(PellamVantor::Instance().Router().GetAction(SqliteProvider::ACTION_DATA_SELECT), nullptr);
}
