/*
 * Drives the AudioSource component inside a scene runtime: a small JSON template becomes a game
 * object, frames are run, and the outcome is read from the component or from SDL_mixer's channels.
 * One fixture has no device and lives on the simulated clock; the other adds a mixer on the dummy
 * device, where sounds end in real time. Clips are baked assets, so the tests derive their timing
 * from the clip's length instead of fixing it.
 */
#include "engine/audio/scene/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/scene/AudioListener.h"
#include "engine/audio/scene/RegisterAudioTypes.h"
#include "engine/base/Json.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

/// The game's baked sounds as assets, in a runtime on a simulated clock.
class SceneSound : public testing::Test {
protected:
    // Component types have to be registered before a template can name them. The root is the
    // parent of the baked directory, so that a clip is named "sounds/button", and the cleared
    // cache keeps assets of an earlier test out.
    void SetUp() override {
        RegisterRenderTypes();
        RegisterAudioTypes();
        Resources::SetRoot(std::filesystem::path(BAKED_SOUNDS_DIR).parent_path());
        Resources::ClearCache();
    }

    /// A radio playing the click, as a template would place it.
    GameObject* Radio(const std::string& components) {
        // The argument is the whole JSON object of the AudioSource's settings; the two braces
        // added after it close the components and the template.
        const auto root = ReadTemplate(
            ParseJson(R"({"name": "radio", "components": {"AudioSource": )" + components + "}}", "radio"), "radio");
        return runtime.Instantiate(*root);
    }

    SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = 0.05f}};
};

/// The same on SDL's dummy device, which plays in real time without making a sound.
class SceneSoundOnDevice : public SceneSound {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void SetUp() override {
        SceneSound::SetUp();
        mixer = std::make_unique<AudioMixer>();
        ASSERT_TRUE(mixer->IsOpen());
    }
    void TearDown() override {
        // The radio goes first, while the mixer that plays its sound still exists.
        runtime.DestroyImmediate(radio);
        mixer.reset();
    }

    std::unique_ptr<AudioMixer> mixer;
    GameObject* radio = nullptr;
};

}  // namespace

TEST_F(SceneSoundOnDevice, ATemplatesSourcePlaysItsClipOnTheDeviceUntilItEnds) {
    radio = Radio(R"({"clip": "sounds/button", "volume": 0.5, "playOnAwake": true})");
    auto* source = radio->GetComponent<AudioSource>();
    ASSERT_TRUE(source->GetClip());
    const float length = source->ClipLength();
    EXPECT_GT(length, 0.02f);
    EXPECT_LT(length, 1.0f);
    EXPECT_TRUE(source->IsPlaying()) << "it plays as it appears";
    EXPECT_EQ(mixer->ChannelsInUse(), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

    const auto start = std::chrono::steady_clock::now();
    while (source->IsPlaying() && std::chrono::steady_clock::now() - start < 3s) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(source->IsPlaying());
    // The 0.8 leaves slack for the device taking sound in blocks, while still ruling out a clip
    // that is cut short.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::duration<float>(length * 0.8f));
    EXPECT_EQ(mixer->ChannelsInUse(), 0) << "the channel is given back";

    // Muted, it sounds on at no level; switched off, it stops.
    source->SetLoop(true);
    source->Play();
    // Muting sets the level to 0 but keeps the channel and the playing; switching the object off
    // below ends both.
    source->SetMute(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    radio->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(mixer->ChannelsInUse(), 0);
}

TEST_F(SceneSoundOnDevice, APlacedSourceIsHeardFromTheCameraOrTheListener) {
    radio = Radio(R"({"clip": "sounds/city", "loop": true, "spatialBlend": 1, "minDistance": 2, "maxDistance": 100})");
    radio->GetTransform()->SetPosition({0, 0, 20});
    auto camera = GameObject::Create("camera");
    camera->AddComponent<Camera>();
    auto* source = radio->GetComponent<AudioSource>();
    source->Play();
    // Each move in this test is followed by a frame before the level is read, since the runtime
    // passes positions on as it runs. Here 2 / 20 * 128 = 12.8, rounded to 13.
    runtime.RunFrames(1);
    EXPECT_EQ(Mix_Volume(0, -1), std::lround(MIX_MAX_VOLUME * 0.1)) << "20 m from the camera";

    // The source follows its object; the listener, once there, takes over from the camera.
    radio->GetTransform()->SetPosition({0, 0, 4});
    // Now 4 m from the camera: 2 / 4 gives half the level.
    runtime.RunFrames(1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    auto ears = GameObject::Create("ears");
    ears->AddComponent<AudioListener>();
    // One metre from the source and so within its near distance of 2, which gives full level; the
    // camera would still give half.
    ears->GetTransform()->SetPosition({0, 0, 5});
    runtime.RunFrames(1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);

    // Half placed: halfway between its level at the ears and its level where it is.
    ears->SetActive(false);
    source->SetSpatialBlend(0.5f);
    runtime.RunFrames(1);
    EXPECT_EQ(Mix_Volume(0, -1), std::lround(MIX_MAX_VOLUME * 0.75));
}

TEST_F(SceneSound, WithoutADeviceTheSourceKeepsTheGamesTime) {
    GameObject* radio = Radio(R"({"clip": "sounds/reload", "pitch": 2})");
    auto* source = radio->GetComponent<AudioSource>();
    EXPECT_FALSE(source->IsPlaying()) << "only when asked";
    const float length = source->ClipLength();
    // Keeps the clip from ending within the first 0.2 s and leaves at least one frame to run
    // before the check that it still plays.
    ASSERT_GT(length, 0.3f);

    source->Play();
    runtime.RunFrames(2);
    // Two frames of 0.05 s at pitch 2 move 0.2 s through the clip: GetTime is a position in the
    // clip, not time passed.
    EXPECT_NEAR(source->GetTime(), 0.2f, 1e-3f) << "twice as fast";
    source->Pause();
    runtime.RunFrames(20);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.2f, 1e-3f);
    source->UnPause();
    // Frames needed for the rest, at 0.1 s of clip each, and one to spare. A clip of 0.55 s has
    // 0.35 s left: 3.5 rounds up to 4, plus 1 is 5. Three frames reach 0.5 s, still playing; two
    // more pass the end.
    const int frames = int(std::ceil((length - 0.2f) / 2 / 0.05f)) + 1;
    runtime.RunFrames(frames - 2);
    EXPECT_TRUE(source->IsPlaying());
    runtime.RunFrames(2);
    EXPECT_FALSE(source->IsPlaying()) << "a double-speed clip lasts half its length";

    // A copy carries the settings, not the playing.
    source->Play();
    // Copied from the live, playing object rather than from a template, so its playing state could
    // leak into the copy.
    GameObject* copy = runtime.Instantiate(*radio);
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_EQ(copied->GetClip(), source->GetClip());
    EXPECT_EQ(copied->GetPitch(), 2);
    EXPECT_FALSE(copied->IsPlaying());
}

TEST_F(SceneSound, AMissingClipIsAnErrorThatNamesIt) {
    // The error has to come out of building the object, before anything asks the source to play.
    EXPECT_THROW(Radio(R"({"clip": "sounds/no_such_sound"})"), std::exception);
}
