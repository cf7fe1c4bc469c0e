/*
 * Runs the start-up through the Global component, from "Loading" to "Main", and then its handling
 * of background timers. The fixture builds the scenes in code and keeps the data in a temporary
 * directory; Start() runs frames until "Main" is active, a failure is reported or the time limit
 * passes. The timer tests call Start() first because they work on the data it loads, then hand
 * made-up timers straight to Global::OnBgTimer, so nothing has to wait for a real timer.
 */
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
#include "engine/audio/AudioClip.h"
#include "engine/audio/scene/AudioSource.h"
#include "engine/audio/scene/RegisterAudioTypes.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/FrameworkFixture.h"
#include "framework/providers/EventProvider.h"
#include "framework/startup/Global.h"
#include "support/TempDir.h"
#include "ui/RegisterUiTypes.h"
#include "world/RegisterWorldTypes.h"
#include "world/sound/SoundManager.h"

namespace {

/// A start with no window: "Loading" carries "_Global", "Main" is empty, and the game data lives in a
/// directory of its own.
class StartUp : public FrameworkTest {
protected:
    StartUp() {
        RegisterDataTypes();
        RegisterUiTypes();
        // Background timers are kept in the preferences, so leftovers from an earlier test would
        // take part in this start.
        engine::PlayerPrefs::DeleteAll();
        FenraSqliteHelper::SetDataPath(dir.Path());
        // The interface root, bare: no screens are drawn here.
        engine::Resources::Add(typeid(engine::GameObject), "UIPrefab/UI Root",
                               engine::GameObject::CreateDetached("UI Root"));
        runtime.SetSceneSource([](std::string_view name, engine::Scene& scene) {
            if (name == "Loading") {
                auto global = engine::GameObject::CreateDetached("_Global");
                // Set before the object enters the scene, so that the flag is in force when the
                // component wakes; Global has to outlive the change to "Main".
                global->AddComponent<Global>()->IsDontDestroy = true;
                scene.AddRoot(global);
            }
            return name == "Loading" || name == "Main";
        });
    }
    // GameData is shared by the process. It is cleared here, before the members are destroyed, so
    // the data is let go while its directory still exists.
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
            // A start that has failed ends the loop at once instead of using up the whole minute.
            if (Global::StartupFailure()) return false;
        }
        return false;
    }
    // Builds an energy timer that fell due the given number of minutes ago and has a period of ten
    // minutes, 600000 milliseconds. The fraction in minutesAgo counts: 0.5 gives 30000
    // milliseconds.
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
    // A count still at 1 shows that the second object did not run the start again.
    EXPECT_EQ(GameContext::Instance().GetKvPref<int>(std::string(GameContext::TMP_OPEN)), 1);
}

TEST_F(StartUp, AGarbledGameDatabaseStopsTheStartWithAMessageThatSaysWhatIsWrongAndLeavesIt) {
    // A SQLite file begins with a fixed header, so a run of one letter is recognised as no
    // database.
    const std::string garbage(9000, 'x');
    engine::WriteFile(dir.Path() / "game.db", garbage);
    EXPECT_FALSE(Start());
    // Asserted and not just expected, because the lines below read the value inside the optional.
    ASSERT_TRUE(Global::StartupFailure());
    EXPECT_THAT(*Global::StartupFailure(), testing::HasSubstr((dir.Path() / "game.db").string()));
    // These are SQLite's own words for this error, so the message has to carry the library's text
    // besides the path.
    EXPECT_THAT(*Global::StartupFailure(), testing::HasSubstr("file is not a database"));
    // The start must neither repair nor recreate a file it cannot read: the bytes stay exactly as
    // written.
    EXPECT_EQ(engine::ReadFile(dir.Path() / "game.db"), garbage);
}

TEST_F(StartUp, AnOverdueEnergyTimerGrantsAUnitPerTenMinutesAndNeverLowersAHolding) {
    ASSERT_TRUE(Start());
    GameData& data = GameData::Instance();
    // The checks below read this one pointer again after each change, so it has to be the live
    // record and not a copy.
    const auto energy = data.GetItemInfo(GameData::ID_ENERGY);
    ASSERT_NE(energy, nullptr);
    const int limit = energy->count_limit;

    // Empties the holding, so that the count checked next is the grant alone.
    data.UpdateItemInfo(GameData::ID_ENERGY, -energy->count, true);
    Global::Instance().OnBgTimer(EnergyTimerDue(25));
    // One unit for the timer falling due and one for each full ten minutes since: 1 + 2 = 3 for 25
    // minutes.
    EXPECT_EQ(energy->count, 3);
    EXPECT_TRUE(TimeProvider::Instance().GetBgTimer(GameData::TIMER_ENERGY));  // Still below the limit.

    Global::Instance().OnBgTimer(EnergyTimerDue(5));
    // Five minutes hold no further full period, so just the one unit is added: 3 + 1 = 4.
    EXPECT_EQ(energy->count, 4);

    // The change is worked out from the present count, so the holding lands 8 above the limit
    // whatever it was.
    data.UpdateItemInfo(GameData::ID_ENERGY, limit + 8 - energy->count, false);  // Bought above the limit.
    // Takes away the timer left from the grants above, so that the last check can show that a full
    // holding starts no new one.
    TimeProvider::Instance().RemoveBgTimer(GameData::TIMER_ENERGY);
    Global::Instance().OnBgTimer(EnergyTimerDue(60));
    // Sixty minutes would be worth seven units, but the holding is already over the limit. Nothing
    // is added, and cutting it back to the limit would lose the 8 bought units.
    EXPECT_EQ(energy->count, limit + 8);
    EXPECT_FALSE(TimeProvider::Instance().GetBgTimer(GameData::TIMER_ENERGY));
}

TEST_F(StartUp, AnUpgradeTimerRaisesItsPartOnceAndOneOfALevelAlreadyReachedNothing) {
    ASSERT_TRUE(Start());
    GameData& data = GameData::Instance();
    const auto weapon = data.GetEquipedWeaponInfo(2);
    ASSERT_NE(weapon, nullptr);
    data.WeaponInfoCalc(*weapon);
    const auto next = weapon->GetWeaponUpgradeNext("body");
    ASSERT_NE(next, nullptr);
    TimeProvider::BgTimer timer;
    // The key is the ID of the upgrade to finish and the tag names the part. The ID belongs to one
    // level, which lets a repeated timer be told from the next upgrade.
    timer.key = next->ID;
    timer.tag = "body";
    timer.time = TimeProvider::UtcNow() - TimeProvider::Millis(1000);
    // Read before the first delivery, so both checks compare with the same starting level.
    const int level = weapon->GetPartLevel("body");
    Global::Instance().OnBgTimer(timer);
    EXPECT_EQ(weapon->GetPartLevel("body"), level + 1);
    // The same timer again, as after a crash between finishing the upgrade and forgetting its timer.
    Global::Instance().OnBgTimer(timer);
    EXPECT_EQ(weapon->GetPartLevel("body"), level + 1);
}

TEST_F(StartUp, TheSoundManagerComesUpOnceAndTheMenuMusicPlaysInMain) {
    engine::RegisterAudioTypes();
    // Another test in the same process may have registered these types already, so the registry is
    // asked first.
    if (!engine::TypeRegistry::Get().Find("SoundManager")) RegisterWorldTypes();
    // The manager's template with the menu music alone: one second of silence that loops.
    std::string wav = "RIFF____WAVEfmt ";
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += char((value >> (8 * i)) & 0xff);
    };
    // PCM, one channel, 8000 samples a second at 16 bits: the 16000 data bytes last one second.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(16000, 4);
    wav += std::string(16000, '\0');
    auto prefab = engine::GameObject::CreateDetached("_SoundManager");
    auto* manager = prefab->AddComponent<SoundManager>();
    manager->IsDontDestroy = true;
    auto music = engine::GameObject::CreateDetached("bgm_mainpage");
    auto* source = music->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::FromWav(wav, "bgm_mainpage"));
    source->SetLoop(true);
    music->GetTransform()->SetParent(prefab->GetTransform());
    manager->audioSources.emplace_back(source);
    // Has to be in place before Start(), which brings the manager up from this template.
    engine::Resources::Add(typeid(engine::GameObject), "_SoundManager", prefab);

    ASSERT_TRUE(Start());
    SoundManager* live = SoundManager::TryInstance();
    ASSERT_TRUE(live);
    EXPECT_EQ(live->GetGameObject()->GetName(), "_SoundManager");
    EXPECT_TRUE(live->IsPlaying("bgm_mainpage"));

    // A later "Loading" brings no second manager, and the music goes on across it.
    runtime.LoadScene("Loading");
    runtime.RunFrames(3);
    EXPECT_EQ(SoundManager::TryInstance(), live);
    EXPECT_TRUE(live->IsPlaying("bgm_mainpage"));
}

TEST_F(StartUp, AnOfferTimerFallingDueFindsItsOfferByTheKeyInItsName) {
    ASSERT_TRUE(Start());
    std::vector<std::shared_ptr<LtoInfo>> posted;
    // Held in a variable because Unregister is given the same action. It writes to a local vector,
    // so it must be off the bus before the test ends.
    IBus::Action<std::shared_ptr<LtoInfo>> listener = [&](const std::shared_ptr<LtoInfo>& offer) {
        posted.push_back(offer);
    };
    EventProvider::Instance().Register<std::shared_ptr<LtoInfo>>(listener);
    // The timer's tag is the offer's trigger, which is empty here.
    const auto offer = GameData::Instance().GetLtoInfoByKey("Treasure_Luxury_03");
    ASSERT_TRUE(offer && offer->trigger.empty());
    offer->Offering(true);
    TimeProvider::BgTimer timer;
    // The timer's name is the prefix followed by the offer's key, so the handler has to take the
    // offer's key from behind the prefix.
    timer.key = std::string(GameData::TIMER_LTO_) + offer->key;
    timer.tag = offer->trigger;
    timer.time = TimeProvider::UtcNow();
    // The count covers the whole process; it is zeroed right before the call so that earlier
    // errors do not show up in the check.
    engine::ResetLoggedErrorCount();
    Global::Instance().OnBgTimer(timer);
    EventProvider::Instance().Unregister<std::shared_ptr<LtoInfo>>(listener);
    // Compares pointers, so the offer must be posted exactly once and as the very record that
    // GameData holds.
    EXPECT_EQ(posted, std::vector<std::shared_ptr<LtoInfo>>{offer}) << "the offer is posted for the screens to show";
    EXPECT_EQ(engine::LoggedErrorCount(), 0);
}
