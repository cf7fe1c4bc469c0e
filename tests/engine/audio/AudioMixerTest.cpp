/*
 * Plays generated clips through a real AudioMixer and compares what AudioPlayer reports with what
 * SDL_mixer itself shows: channels in use, channel volumes and the chunk being played. The tests
 * create players without handing them the mixer, so the two find each other through state they
 * share. Time is real here, so the tests poll or sleep and keep their bounds loose.
 */
#include "engine/audio/AudioMixer.h"

#include "WavFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioPlayer;
using namespace std::chrono_literals;

namespace {

/// A mixer on SDL's dummy device, which plays in real time without making a sound.
class DummyDevice : public testing::Test {
protected:
    // Runs once before the first SetUp, because SDL reads the driver's name when the audio device
    // is opened.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // A new mixer for each test makes the channel count start at 0. It is a fixture member, so
    // players local to a test body are destroyed before it, unless the test resets it early.
    void SetUp() override {
        mixer = std::make_unique<AudioMixer>();
        ASSERT_TRUE(mixer->IsOpen());
    }

    /// Needs converting for the device, which plays 16 bits in stereo.
    static std::shared_ptr<AudioClip> Clip(float seconds) {
        // The frame count is cut to a whole number: 0.15 s gives 3307 frames of 3307.5.
        return AudioClip::FromWav(MakeWav(22050, 1, 8, int(seconds * 22050)), "tone");
    }

    /// Waits up to three seconds of real time for the condition, which is ample even under the sanitizers.
    template <typename Condition>
    static bool Within(Condition condition) {
        // Up to 300 naps of 10 ms, ending early once the condition holds; the return asks once
        // more, so a change during the last nap still counts.
        for (int i = 0; i < 300 && !condition(); ++i) std::this_thread::sleep_for(10ms);
        return condition();
    }

    std::unique_ptr<AudioMixer> mixer;
};

}  // namespace

TEST_F(DummyDevice, AChannelIsHeldOnlyWhileTheSoundPlays) {
    AudioPlayer source;
    source.SetClip(Clip(0.15f));
    EXPECT_EQ(mixer->ChannelsInUse(), 0);
    // Taken before Play, so the measured time cannot come out shorter than the playing. The 100 ms
    // bound below leaves slack under the clip's 150 ms.
    const auto start = std::chrono::steady_clock::now();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(mixer->ChannelsInUse(), 1);
    EXPECT_TRUE(Within([&] { return !source.IsPlaying(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_EQ(mixer->ChannelsInUse(), 0);

    source.Play();
    // Stop has to give the channel back at once, without waiting for the sound to run out.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer->ChannelsInUse(), 0);
}

TEST_F(DummyDevice, ASoundMadeAtTheGamesRatePlaysFromItsOwnSamples) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 44100);
    // A tenth of a second, 16 bits in stereo, as the game's sounds are made: played as stored, not resampled.
    const int frames = 4410;
    AudioPlayer source;
    source.SetClip(AudioClip::FromWav(MakeWav(44100, 2, 16, frames), "shot"));
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    const Mix_Chunk* playing = nullptr;
    // The player does not tell its channel, so the first playing one is looked up; with one source
    // that is the right one. Mix_AllocateChannels(-1) returns the number of channels and changes
    // nothing.
    for (int channel = 0; channel < Mix_AllocateChannels(-1) && !playing; ++channel) {
        if (Mix_Playing(channel)) playing = Mix_GetChunk(channel);
    }
    ASSERT_TRUE(playing);
    // alen counts bytes: 4410 frames of 2 channels and 2 bytes make 17640.
    EXPECT_EQ(playing->alen, Uint32(frames * 2 * 2));
}

TEST_F(DummyDevice, APausedSoundKeepsItsPlaceAndGoesOn) {
    AudioPlayer source;
    source.SetClip(Clip(0.2f));
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Longer than the whole 0.2 s clip, so a pause that let it run on would have ended by now.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(source.IsPaused());
    source.Resume();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(Within([&] { return !source.IsPlaying(); }));
}

TEST_F(DummyDevice, MoreSourcesThanChannelsStillPlay) {
    constexpr int kSources = 300;
    const auto clip = Clip(0.5f);
    std::vector<std::unique_ptr<AudioPlayer>> sources;
    for (int i = 0; i < kSources; ++i) {
        sources.push_back(std::make_unique<AudioPlayer>());
        sources.back()->SetClip(clip);
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    // The channels grow to their limit; the rest keep their timing silently.
    EXPECT_GE(mixer->ChannelsInUse(), 64);
    // Some sources must be left without a channel, or the loop below would not show that IsPlaying
    // holds for those too.
    EXPECT_LT(mixer->ChannelsInUse(), kSources);
    for (const auto& source : sources) EXPECT_TRUE(source->IsPlaying());

    // Destroying sources while they play frees their channels for the next ones.
    const int used = mixer->ChannelsInUse();
    // Drops the 150 sources added last; the count falls if at least one of them held a channel.
    sources.resize(kSources / 2);
    EXPECT_LT(mixer->ChannelsInUse(), used);
    AudioPlayer late;
    late.SetClip(clip);
    late.Play();
    EXPECT_TRUE(late.IsPlaying());
    // Only the late source is left, which accounts for the one channel.
    sources.clear();
    EXPECT_EQ(mixer->ChannelsInUse(), 1);
}

TEST_F(DummyDevice, ASourceOutlivesItsClipHandleAndTheMixer) {
    AudioPlayer source;
    source.SetClip(Clip(1));
    source.Play();
    source.PlayOneShot(Clip(1));
    source.SetClip(nullptr);  // The one-shot keeps its own clip alive.
    EXPECT_TRUE(source.IsPlaying());
    // The mixer goes while the one-shot still has most of its second left. The player must then
    // report silence, and a later Stop must cope with the mixer being gone.
    mixer.reset();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
}

TEST_F(DummyDevice, LevelsFollowVolumeDistanceAndTheListener) {
    AudioPlayer music, shot;
    music.SetClip(Clip(1));
    music.SetVolume(0.5f);
    music.Play();
    // A volume of -1 makes Mix_Volume report the level without setting it. The first sound played
    // sits on channel 0 and the second on channel 1.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

    shot.SetClip(Clip(1));
    shot.SetSpatial(true);
    shot.SetDistances(2, 100);
    shot.SetPosition({0, 0, 20});
    shot.Play();
    // Level falls as near distance over distance: 2 / 20 = 0.1, and 128 * 0.1 = 12.8 rounds to 13.
    EXPECT_EQ(Mix_Volume(1, -1), std::lround(MIX_MAX_VOLUME * 0.1));
    // The source is now 2 away, which is its near distance, so it is at full level. The playing
    // channel follows without another Play.
    mixer->SetListener({0, 0, 18}, engine::kNoRotation);
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2) << "music does not move with the listener";
    shot.SetVolume(0.25f);
    // The source's own volume multiplies the distance level: 0.25 * 1 * 128 = 32.
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(DummyDevice, AClipFromAFileReadsItsSamplesOnItsFirstPlayAndOneWhoseFileWentStaysSilentSayingSoOnce) {
    const TempDir dir;
    // A fifth of a second each, in the game's own form and in one the device converts.
    engine::WriteFile(dir.Path() / "shot.wav", MakeWav(44100, 2, 16, 8820));
    engine::WriteFile(dir.Path() / "gone.wav", MakeWav(22050, 1, 8, 4410));
    const auto shot = AudioClip::Load(dir.Path() / "shot.wav", "shot");
    const auto gone = AudioClip::Load(dir.Path() / "gone.wav", "gone");
    ASSERT_TRUE(shot && gone);
    EXPECT_FLOAT_EQ(shot->Length(), 0.2f);
    EXPECT_FLOAT_EQ(gone->Length(), 0.2f);
    // Removed after loading but before any play: the length is known by then, the samples are not.
    std::filesystem::remove(dir.Path() / "gone.wav");

    std::vector<std::string> errors;
    engine::SetLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    AudioPlayer source;
    source.SetClip(shot);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(mixer->ChannelsInUse(), 1);
    const Mix_Chunk* playing = nullptr;
    for (int channel = 0; channel < Mix_AllocateChannels(-1) && !playing; ++channel) {
        if (Mix_Playing(channel)) playing = Mix_GetChunk(channel);
    }
    ASSERT_TRUE(playing);
    // 8820 frames of 4 bytes, 35280 in all, show that the samples arrived in full on the first
    // play.
    EXPECT_EQ(playing->alen, 8820u * 4);
    source.Stop();

    AudioPlayer silent;
    silent.SetClip(gone);
    // Two plays of the lost clip may log one error between them, so the failure has to be
    // remembered after the first.
    silent.Play();
    silent.Stop();
    silent.Play();
    // The other source was stopped above, so any channel counted here would belong to the silent
    // one.
    EXPECT_EQ(mixer->ChannelsInUse(), 0);
    engine::SetLogSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gone.wav"), std::string::npos) << errors[0];
}
