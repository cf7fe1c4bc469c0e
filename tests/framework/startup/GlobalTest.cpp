#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/GameData.h"
#include "data/RegisterDataTypes.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteHelper.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/FrameworkFixture.h"
#include "framework/startup/Global.h"
#include "support/TempDir.h"
#include "ui/RegisterUiTypes.h"

namespace {

/// A start with no window: "Loading" carries "_Global", "Main" is empty, and the game data lives in a
/// directory of its own.
class StartUp : public FrameworkTest {
protected:
    StartUp() {
        RegisterDataTypes();
        RegisterUiTypes();
        engine::PlayerPrefs::DeleteAll();
        FenraSqliteHelper::SetDataPath(dir.Path());
        // The interface root, bare: no screens are drawn here.
        engine::Resources::Add(typeid(engine::GameObject), "UIPrefab/UI Root",
                               engine::GameObject::CreateDetached("UI Root"));
        runtime.SetSceneSource([](std::string_view name, engine::Scene& scene) {
            if (name == "Loading") {
                auto global = engine::GameObject::CreateDetached("_Global");
                global->AddComponent<Global>()->IsDontDestroy = true;
                scene.AddRoot(global);
            }
            return name == "Loading" || name == "Main";
        });
    }
    ~StartUp() override { GameData::Clear(); }

    /// Starts in "Loading" and runs frames until "Main" has loaded, giving the data's worker real time; gives
    /// up after a minute.
    bool Start() {
        runtime.LoadScene("Loading");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            runtime.RunFrame();
            if (runtime.GetActiveScene().GetName() == "Main") return true;
            if (Global::StartupFailure()) return false;
        }
        return false;
    }
    static TimeProvider::BgTimer EnergyTimerDue(double minutesAgo) {
        TimeProvider::BgTimer timer;
        timer.key = GameData::TIMER_ENERGY;
        timer.time = TimeProvider::UtcNow() - TimeProvider::Millis(minutesAgo * 60000);
        timer.timeSpan = TimeProvider::Millis(600000);
        return timer;
    }

    TempDir dir;
};

}  // namespace

TEST_F(StartUp, GoesFromLoadingToMainOnceAndCountsTheOpening) {
    ASSERT_TRUE(Start()) << "\"Main\" never loaded: " << ::testing::PrintToString(log.Lines(engine::LogLevel::Error))
                         << ::testing::PrintToString(log.Lines(engine::LogLevel::Warning))
                         << Global::StartupFailure().value_or("-");
    EXPECT_FALSE(Global::StartupFailure());
    EXPECT_EQ(GameContext::Instance().GetKvPref<int>(std::string(GameContext::TMP_OPEN)), 1);
    EXPECT_TRUE(TimeProvider::Instance().GetBgTimer(GameData::TIMER_SESSION));
    EXPECT_EQ(PellamVantor::Instance().SceneGetTarget(), "Main");

    // Loading "Loading" again brings a second "_Global", which only removes itself.
    runtime.LoadScene("Loading");
    runtime.RunFrames(3);
    EXPECT_EQ(GameContext::Instance().GetKvPref<int>(std::string(GameContext::TMP_OPEN)), 1);
}

TEST_F(StartUp, AnOverdueEnergyTimerGrantsAUnitPerTenMinutesAndNeverLowersAHolding) {
    ASSERT_TRUE(Start());
    GameData& data = GameData::Instance();
    const auto energy = data.GetItemInfo(GameData::ID_ENERGY);
    ASSERT_NE(energy, nullptr);
    const int limit = energy->count_limit;

    data.UpdateItemInfo(GameData::ID_ENERGY, -energy->count, true);
    Global::Instance().OnBgTimer(EnergyTimerDue(25));
    EXPECT_EQ(energy->count, 3);
    EXPECT_TRUE(TimeProvider::Instance().GetBgTimer(GameData::TIMER_ENERGY));  // Still below the limit.

    Global::Instance().OnBgTimer(EnergyTimerDue(5));
    EXPECT_EQ(energy->count, 4);

    data.UpdateItemInfo(GameData::ID_ENERGY, limit + 8 - energy->count, false);  // Bought above the limit.
    TimeProvider::Instance().RemoveBgTimer(GameData::TIMER_ENERGY);
    Global::Instance().OnBgTimer(EnergyTimerDue(60));
    EXPECT_EQ(energy->count, limit + 8);
    EXPECT_FALSE(TimeProvider::Instance().GetBgTimer(GameData::TIMER_ENERGY));
}
