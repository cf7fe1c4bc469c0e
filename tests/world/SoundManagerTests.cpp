/*
 * Drives a SoundManager through its lists, timed stops, pools of copies, queues, settings and
 * service hooks, on silent clips and a simulated clock. The fixture builds a manager with one
 * child object per sound; tests then play sounds by name, let time pass with Seconds and look at
 * the sources and the manager's lists. Settings, time scale and service tables are global and
 * outlive a test, so the fixture sets the settings afresh and resets the time scale, and the hooks
 * test empties the tables it filled. One test leaves the fixture aside and loads the baked
 * template instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "core/RegisterCoreTypes.h"
#include "data/context/GameContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/scene/RegisterAudioTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/PellamVantor.h"
#include "framework/RegisterFrameworkTypes.h"
#include "gameplay/player/PlayerServices.h"
#include "missions/MissionServices.h"
#include "screens/bases/Screens.h"
#include "world/RegisterWorldTypes.h"
#include "world/sound/SoundManager.h"
#include "world/sound/SoundOperator.h"
#include "world/sound/SoundWiring.h"

using namespace engine;

namespace {

// Checks are placed between frame boundaries with this in mind: half a second is 10 frames.
constexpr float kFrame = 0.05f;

/// A silent clip of a known length.
std::shared_ptr<AudioClip> Clip(float seconds) {
    // 8000 mono frames a second at two bytes each, so a clip of 1 second holds 16000 bytes of
    // data.
    const std::uint32_t frames = std::uint32_t(std::lround(seconds * 8000)), data = frames * 2;
    std::string wav = "RIFF____WAVEfmt ";
    const auto put = [&wav](std::uint32_t value, int bytes) {
        // Lowest byte first, as WAV wants it: 8000 is 0x1F40 and goes out as 40 1F 00 00.
        for (int i = 0; i < bytes; ++i) wav += char((value >> (8 * i)) & 0xff);
    };
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(data, 4);
    wav += std::string(data, '\0');
    // The RIFF size leaves out its own 8-byte header and is known only now, so it replaces the
    // four underscores: 44 + 16000 - 8 = 16036 for a clip of 1 second.
    const std::uint32_t riff = std::uint32_t(wav.size() - 8);
    std::memcpy(wav.data() + 4, &riff, 4);
    return AudioClip::FromWav(wav, "clip");
}

/// A sound manager with a source for each sound the tests play, its settings both on. Names that occur in the
/// gunshots' list play on copies, so the plain sounds are named apart from them.
class SoundTest : public ::testing::Test {
protected:
    // Types are registered once per process, however many tests use the fixture.
    SoundTest() {
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterAudioTypes();
            RegisterFrameworkTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
        // Some tests end with music switched off, so both settings are put back on before the
        // manager is made.
        GameContext::Instance().setting_music(true);
        GameContext::Instance().setting_sound(true);
        // Counted before the manager exists, as the baseline that shows which listeners are its
        // own.
        musicListeners = Listeners(GameContext::SETTING_MUSIC);
        object = GameObject::Create("_SoundManager").Get();
        // The object stays inactive until every source is listed, so the manager doesn't get going
        // on an empty list. The gunshot test relies on this: it expects the copies of
        // "roduza_shoot" before anything has played.
        object->SetActive(false);
        manager = object->AddComponent<SoundManager>();
        for (const auto& [name, seconds] : std::map<std::string, float>{{"bell", 1},
                                                                        {"one", 1},
                                                                        {"two", 2},
                                                                        {"hit", 0.5f},
                                                                        {"roduza_shoot", 1},
                                                                        {"city", 1},
                                                                        {"bgm_mainpage", 1}}) {
            Add(name, seconds, name == "city" || name == "bgm_mainpage");
        }
        object->SetActive(true);
    }
    // The queue test slows time down, and the scale is global.
    ~SoundTest() override { Time::SetTimeScale(1); }

    // Adds a source on a child object that bears the sound's name, which is how Source finds it
    // again. This works after the manager has been activated too, as the list test does with "m1"
    // to "m4".
    AudioSource* Add(const std::string& name, float seconds, bool loop = false) {
        GameObject* child = GameObject::Create(name).Get();
        child->GetTransform()->SetParent(object->GetTransform());
        auto* source = child->AddComponent<AudioSource>();
        source->SetClip(Clip(seconds));
        source->SetLoop(loop);
        manager->audioSources.emplace_back(source);
        return source;
    }
    AudioSource* Source(const std::string& name) const { return manager->GetAudioSource(name); }
    // Rounds to whole frames rather than cutting off, because a quotient such as 0.15 / 0.05 can
    // fall just short of 3 in floats and would lose a frame.
    void Seconds(float seconds) { runtime.RunFrames(int(std::lround(seconds / kFrame))); }
    static std::size_t Listeners(std::string_view key) {
        return GameContext::Instance().GetListeners<bool>(std::string(key)).size();
    }
    static bool Holds(const std::vector<Ref<AudioSource>>& list, const AudioSource* source) {
        return std::any_of(list.begin(), list.end(), [&](const Ref<AudioSource>& r) { return r.Raw() == source; });
    }

    // As a member it is there before the constructor body creates objects, and still there when
    // the destructor body runs.
    SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = kFrame}};
    GameObject* object = nullptr;
    SoundManager* manager = nullptr;
    std::size_t musicListeners = 0;
};

}  // namespace

// Music holds 3 sources and effects hold 100. All of these sources loop and no frame runs, so a
// source can stop only because another needed its place.
TEST_F(SoundTest, TheListsStopTheirOldestToMakeRoom) {
    for (const char* name : {"m1", "m2", "m3", "m4"}) Add(name, 1, true);
    for (const char* name : {"m1", "m2", "m3", "m4"}) manager->PlayMusic(std::string(name));
    EXPECT_FALSE(Source("m1")->IsPlaying());
    EXPECT_TRUE(Source("m4")->IsPlaying());
    ASSERT_EQ(manager->currentMusics.size(), 3u);
    EXPECT_EQ(manager->currentMusics.front().Raw(), Source("m2"));

    std::vector<AudioSource*> effects;
    // 101 sources, one more than the list takes, so only the first has to go.
    for (int i = 0; i <= 100; ++i) effects.push_back(Add("e" + std::to_string(i), 1, true));
    for (AudioSource* effect : effects) manager->PlayEffect(effect, true);
    EXPECT_FALSE(effects[0]->IsPlaying());
    EXPECT_TRUE(effects[1]->IsPlaying());
    EXPECT_EQ(manager->currentEffects.size(), 100u);

    // Played again, a listed source keeps its old place.
    manager->PlayMusic(std::string("m2"));
    EXPECT_EQ(manager->currentMusics.front().Raw(), Source("m2"));
}

// The second argument tells whether a source that is already playing starts over. "bell" lasts 1
// second: it starts at 0, is left alone at 0.5, then starts over; the stop set by the first play
// still falls due at 1, so at 1.1 it is silent only 0.6 into the second play.
TEST_F(SoundTest, AClipThatDoesNotLoopIsStoppedWhenItsFirstPlayRunsOut) {
    manager->PlayEffect(std::string("bell"), false);
    Seconds(0.5f);
    manager->PlayEffect(std::string("bell"), false);
    EXPECT_NEAR(Source("bell")->GetTime(), 0.5f, 1e-3f) << "a playing source is left alone";
    manager->PlayEffect(std::string("bell"), true);
    EXPECT_NEAR(Source("bell")->GetTime(), 0, 1e-3f);
    Seconds(0.6f);
    EXPECT_FALSE(Source("bell")->IsPlaying()) << "the first play's stop cuts the second short";
    EXPECT_FALSE(Holds(manager->currentEffects, Source("bell")));

    // A loop stays listed until it is stopped.
    manager->PlayEffect(std::string("city"), false);
    // Three times the length of the clip, so a timed stop would have shown by now.
    Seconds(3);
    EXPECT_TRUE(Holds(manager->currentEffects, Source("city")));
    manager->StopAllEffect();
    EXPECT_FALSE(Source("city")->IsPlaying());
    EXPECT_TRUE(Holds(manager->currentEffects, Source("city"))) << "stopping all leaves the list";
}

// Nothing sounds at 0.15 but "one" does at 0.25, so the queue begins after a short wait. "one"
// lasts 1 second and "two" follows between 1.15 and 1.3; the unknown name between them is passed
// over and adds no wait that these steps would notice. At this time scale, 1.3 real seconds are
// only 0.13 of game time, so scaled delays would fail here.
TEST_F(SoundTest, AQueuePlaysEachSoundAsTheOneBeforeEndsInRealTime) {
    Time::SetTimeScale(0.1f);  // Slow motion does not stretch sound delays.
    manager->PlayEffectQueue({"one", "no_such_sound", "two"});
    const struct {
        float at;
        bool one, two;
    } steps[] = {{0.15f, false, false}, {0.25f, true, false}, {1.15f, true, false}, {1.3f, false, true}};
    float now = 0;
    for (const auto& step : steps) {
        Seconds(step.at - now);
        now = step.at;
        SCOPED_TRACE(step.at);
        EXPECT_EQ(Source("one")->IsPlaying(), step.one);
        EXPECT_EQ(Source("two")->IsPlaying(), step.two);
    }
}

TEST_F(SoundTest, GunshotsOverlapOnThirtyCopiesAndThenFallBackOnTheSource) {
    AudioSourceRecycle* pool = manager->GetAudioSourceRecycle("roduza_shoot");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->recycleItems.size(), 30u) << "made ready when the manager was created";
    EXPECT_EQ(pool->GetGameObject()->GetName(), "roduza_shoot_recycle");
    // No frame runs between the shots, so no copy is given back and each shot needs one of its
    // own.
    for (int shot = 0; shot < 30; ++shot) manager->PlayEffect(std::string("roduza_shoot"), false);
    const auto sounding = [&] {
        return std::count_if(pool->recycleItems.begin(), pool->recycleItems.end(),
                             [](const auto& item) { return item->audio->IsPlaying(); });
    };
    EXPECT_EQ(sounding(), 30);
    EXPECT_FALSE(Source("roduza_shoot")->IsPlaying());
    EXPECT_TRUE(manager->currentEffects.empty()) << "the copies are not listed";

    manager->PlayEffect(std::string("roduza_shoot"), false);
    EXPECT_TRUE(Source("roduza_shoot")->IsPlaying()) << "the 31st shot takes the source itself";
    // Long enough to tell a skipped shot from a restart: the source would stand at 0 had the 32nd
    // shot started it over.
    Seconds(0.5f);
    manager->PlayEffect(std::string("roduza_shoot"), false);
    EXPECT_NEAR(Source("roduza_shoot")->GetTime(), 0.5f, 1e-3f) << "and the 32nd is skipped";

    // 1.1 seconds after the first shots, past the clip's 1 second, so every copy must have stopped
    // and be free again.
    Seconds(0.6f);
    EXPECT_EQ(sounding(), 0);
    EXPECT_TRUE(std::none_of(pool->recycleItems.begin(), pool->recycleItems.end(),
                             [](const auto& item) { return item->IsUsing(); }));
}

// Given a position, the sound plays on a copy from a pool of at most 10, which starts with a
// single copy here. Unlike the gunshots' copies, this one is listed in currentEffects while it
// plays, and it leaves the list when it is given back.
TEST_F(SoundTest, APlacedSoundPlaysOnACopyThereAndGivesItBack) {
    manager->PlayEffect(std::string("hit"), Vec3(3, 0, 7));
    AudioSourceRecycle* pool = manager->GetAudioSourceRecycle("hit");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->max, 10);
    ASSERT_EQ(pool->recycleItems.size(), 1u);
    AudioSource* copy = pool->recycleItems[0]->audio.Get();
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_EQ(copy->GetTransform()->GetPosition(), Vec3(3, 0, 7));
    EXPECT_EQ(copy->GetTransform()->GetParent(), object->GetTransform());
    EXPECT_TRUE(Holds(manager->currentEffects, copy));
    EXPECT_FALSE(Source("hit")->IsPlaying());
    // Just over the clip's 0.5 seconds, by one frame.
    Seconds(0.55f);
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_FALSE(pool->recycleItems[0]->IsUsing());
    EXPECT_FALSE(Holds(manager->currentEffects, copy));
}

// Switching effects off refuses new plays, on sources and copies alike, but cuts nothing that
// already sounds.
TEST_F(SoundTest, TheSwitchesFollowTheSettings) {
    GameContext& context = GameContext::Instance();
    manager->PlayEffect(std::string("bell"), false);
    context.setting_sound(false);
    EXPECT_FALSE(manager->playEffect);
    manager->PlayEffect(std::string("one"), false);
    manager->PlayEffect(std::string("roduza_shoot"), false);
    EXPECT_FALSE(Source("one")->IsPlaying());
    EXPECT_FALSE(manager->GetAudioSourceRecycle("roduza_shoot")->recycleItems[0]->audio->IsPlaying());
    EXPECT_TRUE(Source("bell")->IsPlaying()) << "what plays goes on";
    context.setting_sound(true);
    manager->PlayEffect(std::string("one"), false);
    EXPECT_TRUE(Source("one")->IsPlaying());

    // Music: the switch starts and stops the menu music only.
    manager->PlayMusic(std::string("city"));
    // "city" was started as music before the switch and has to outlast it, down to the last check.
    // "bgm_mainpage" is refused while music is off, yet starts when the setting comes on, with no
    // further call to PlayMusic.
    context.setting_music(false);
    EXPECT_FALSE(manager->playMusic);
    manager->PlayMusic(std::string("bgm_mainpage"));
    EXPECT_FALSE(Source("bgm_mainpage")->IsPlaying());
    context.setting_music(true);
    EXPECT_TRUE(Source("bgm_mainpage")->IsPlaying());
    context.setting_music(false);
    EXPECT_FALSE(Source("bgm_mainpage")->IsPlaying());
    EXPECT_TRUE(Source("city")->IsPlaying());
}

TEST_F(SoundTest, OnlyTheLiveManagerListensToTheSettingsAndItsListenersGoWithIt) {
    EXPECT_EQ(Listeners(GameContext::SETTING_MUSIC), musicListeners + 1);
    GameObject* second = GameObject::Create("another").Get();
    // This object is active, so the component is rejected as soon as it is added; the count is
    // checked before any frame runs.
    second->AddComponent<SoundManager>();
    EXPECT_EQ(Listeners(GameContext::SETTING_MUSIC), musicListeners + 1) << "a rejected copy does not listen";
    runtime.RunFrames(1);
    EXPECT_EQ(&SoundManager::Instance(), manager);

    runtime.DestroyImmediate(object);
    EXPECT_EQ(Listeners(GameContext::SETTING_MUSIC), musicListeners);
    // Held against the music baseline as well, so this expects both settings to have had equally
    // many listeners before the manager.
    EXPECT_EQ(Listeners(GameContext::SETTING_SOUND), musicListeners);
    GameContext::Instance().setting_music(false);  // Reaches no manager that has gone.
}

// Two operators hear the same commands: "street" is playing, "steps" was never started and is
// inactive during the pause. Only the one whose pause set canContinue may be resumed.
TEST_F(SoundTest, OperatorsPauseAndContinueOnlyWhatTheyHeld) {
    // The enum value itself is the event, so a post reaches all listening operators and names no
    // sound.
    const auto post = [](SoundOperator::OperatorType type) { PellamVantor::Instance().EventPost(type); };
    const auto free = [&](const std::string& name) {
        GameObject* loop = GameObject::Create(name).Get();
        auto* source = loop->AddComponent<AudioSource>();
        // Longer than all the playing time in this test, so the position never wraps and can be
        // compared directly.
        source->SetClip(Clip(4));
        source->SetLoop(true);
        auto* op = loop->AddComponent<SoundOperator>();
        return std::pair{source, op};
    };
    auto [street, streetOperator] = free("street");
    auto [steps, stepsOperator] = free("steps");
    runtime.RunFrames(1);
    street->Play();
    steps->GetGameObject()->SetActive(false);
    Seconds(1);

    post(SoundOperator::OperatorType::Pause);
    EXPECT_TRUE(street->IsPaused());
    EXPECT_TRUE(streetOperator->canContinue);
    EXPECT_FALSE(stepsOperator->canContinue) << "an inactive operator hears nothing";
    Seconds(1);
    // Active again before Continue is posted, so "steps" does hear it and stays silent only
    // because it held nothing.
    steps->GetGameObject()->SetActive(true);
    post(SoundOperator::OperatorType::Continue);
    EXPECT_TRUE(street->IsPlaying());
    // One second was played and one spent paused; had the clock run on, this would read 2.
    EXPECT_NEAR(street->GetTime(), 1, 1e-3f) << "it goes on from where it was held";
    EXPECT_FALSE(steps->IsPlaying());

    // With sound effects off, commands are ignored.
    GameContext::Instance().setting_sound(false);
    post(SoundOperator::OperatorType::Pause);
    EXPECT_TRUE(street->IsPlaying());
    GameContext::Instance().setting_sound(true);
    post(SoundOperator::OperatorType::Stop);
    EXPECT_FALSE(street->IsPlaying());
    post(SoundOperator::OperatorType::Continue);
    EXPECT_FALSE(street->IsPlaying()) << "a stop is no pause";
}

// Uses no fixture, so it makes its own runtime and registers the types itself. When it shares a
// process with the fixture's tests they are registered a second time, which the register functions
// have to bear.
TEST(SoundManagerTemplate, HoldsALookedUpSourceForEveryBakedSound) {
    SceneRuntime runtime{{.simulatedClock = true}};
    RegisterCoreTypes();
    RegisterAudioTypes();
    RegisterFrameworkTypes();
    RegisterWorldTypes();
    AddTemplateLoader();
    // The template lies next to the sounds folder, not in it, hence the parent path. Types and the
    // template loader must be in place before the load.
    Resources::SetRoot(std::filesystem::path(BAKED_SOUNDS_DIR).parent_path());
    const auto prefab = Resources::Load<GameObject>("_SoundManager");
    ASSERT_TRUE(prefab);
    runtime.Instantiate(*prefab);
    SoundManager& manager = SoundManager::Instance();
    // One for each name in the list that the sound level tests check; a new sound changes both.
    EXPECT_EQ(manager.audioSources.size(), 31u);
    for (const char* name : {"button", "load", "bgm_mainpage", "city", "breath", "mission_complete_02"}) {
        AudioSource* source = manager.GetAudioSource(name);
        ASSERT_TRUE(source) << name;
        EXPECT_GT(source->ClipLength(), 0) << name;
    }
    EXPECT_TRUE(manager.GetAudioSource("bgm_mainpage")->GetLoop());
    EXPECT_TRUE(manager.GetAudioSource("city")->GetComponent<SoundOperator>());
    EXPECT_FALSE(manager.GetAudioSource("button")->GetLoop());
    // The gunshots' copies are ready in the real template too, before any shot.
    EXPECT_EQ(manager.GetAudioSourceRecycle("assault_fire")->recycleItems.size(), 30u);
}

// Plays through the service tables the rest of the game calls, not through the manager, to show
// that each hook ends up at the right source.
TEST_F(SoundTest, TheGamesSoundHooksReachTheManager) {
    WireSoundServices();
    PlayerServices::Get().PlaySound("bell", false);
    EXPECT_TRUE(Source("bell")->IsPlaying());
    PlayerServices::Get().StopSound("bell");
    EXPECT_FALSE(Source("bell")->IsPlaying());
    PlayerServices::Get().SetSourceVolume("city", 0.6f);
    EXPECT_FLOAT_EQ(Source("city")->GetVolume(), 0.6f);
    Screens::PlayEffect("one");
    EXPECT_TRUE(Source("one")->IsPlaying());

    // The mission's loops sound with music switched off: the mission asks the effects switch itself.
    GameContext::Instance().setting_music(false);
    // A reference into the global table, so clearing the table below empties this as well; it must
    // not be called after that.
    const MissionServices& mission = MissionServices::Get();
    mission.PlayLoop("city");
    EXPECT_TRUE(mission.LoopPlaying("city"));
    EXPECT_TRUE(Holds(manager->currentMusics, Source("city")));
    mission.StopLoop("city");
    EXPECT_FALSE(mission.LoopPlaying("city"));

    // Without a manager the hooks are silent.
    runtime.DestroyImmediate(object);
    PlayerServices::Get().PlaySound("bell", false);
    EXPECT_FALSE(mission.LoopPlaying("city"));
    // The tables are global, so they are emptied to keep later tests from calling into this
    // wiring.
    PlayerServices::Get() = {};
    MissionServices::Get() = {};
    Screens::GetServices() = {};
}
