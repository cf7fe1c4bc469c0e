/*
 * Runs players without an audio device on a clock that is just a number, which the tests push
 * forward between calls. What IsPlaying and IsPaused answer then depends on clip lengths and that
 * number alone, so ends can be checked to a hundredth of a second without waiting. The fixture
 * installs the clock before each test and removes it afterwards.
 */
#include "engine/audio/AudioPlayer.h"

#include "WavFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::AudioClip;
using engine::AudioPlayer;

namespace {

/// Sources with no device, on a clock the test moves.
class SilentAudioPlayer : public testing::Test {
protected:
    void SetUp() override {
        // The clock reads a member of this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        AudioPlayer::SetSilentClock([this] { return now; });
    }
    void TearDown() override { AudioPlayer::SetSilentClock({}); }

    static std::shared_ptr<AudioClip> Clip(float seconds) {
        return AudioClip::FromWav(MakeWav(8000, 1, 16, int(seconds * 8000)), "tone");
    }

    double now = 100;
};

}  // namespace

TEST_F(SilentAudioPlayer, PlaysForTheClipsLengthThenEnds) {
    AudioPlayer source;
    source.SetClip(Clip(0.5f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    now += 0.49;
    EXPECT_TRUE(source.IsPlaying());
    now += 0.02;
    EXPECT_FALSE(source.IsPlaying());

    // Playing again starts from the beginning, also in the middle of the clip.
    source.Play();
    now += 0.4;
    source.Play();
    // The first start is now 0.8 s back, past the clip's 0.5 s, but the second only 0.4 s, so it
    // plays only if Play restarted it.
    now += 0.4;
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SilentAudioPlayer, APauseHoldsTheRestOfTheClip) {
    AudioPlayer source;
    source.SetClip(Clip(0.5f));
    source.Play();
    now += 0.2;
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    now += 10;
    source.Resume();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    // Played time is 0.2 + 0.29 = 0.49 s; the 10 s spent paused do not count. The next step makes
    // it 0.51 s, past the end.
    now += 0.29;
    EXPECT_TRUE(source.IsPlaying());
    now += 0.02;
    EXPECT_FALSE(source.IsPlaying());

    // Nothing to hold: a pause of a silent source is no pause.
    source.Pause();
    EXPECT_FALSE(source.IsPaused());
}

TEST_F(SilentAudioPlayer, ALoopPlaysUntilStoppedAndChangesAtTheNextPlay) {
    AudioPlayer source;
    source.SetClip(Clip(0.5f));
    source.SetLoop(true);
    source.Play();
    now += 60;
    EXPECT_TRUE(source.IsPlaying());
    // Turning the loop off does not touch the sound already playing; the Play after Stop picks it
    // up, and that one ends after 0.5 s.
    source.SetLoop(false);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    source.Play();
    now += 1;
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentAudioPlayer, OneShotsPlayBesideTheClipAndStopWithIt) {
    AudioPlayer source;
    source.SetClip(Clip(0.5f));
    source.Play();
    now += 0.4;
    // Starts 0.4 s into the test and so ends at 1.4 s. The clip ends at 0.5 s, is restarted at 0.6
    // s and ends again at 1.1 s. The checks at 0.6 and 1.3 s therefore hear the one-shot alone,
    // and at 1.5 s nothing is left.
    source.PlayOneShot(Clip(1));
    now += 0.2;
    EXPECT_TRUE(source.IsPlaying()) << "the one-shot still sounds";
    source.Play();
    now += 0.7;
    EXPECT_TRUE(source.IsPlaying()) << "restarting the clip leaves the one-shot going";
    now += 0.2;
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(Clip(1));
    source.PlayOneShot(Clip(2));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentAudioPlayer, WithoutAClipNothingPlays) {
    AudioPlayer source;
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    // A clip without frames is a valid clip, but playing it does not count as playing.
    source.SetClip(Clip(0));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    // Changing the clip stops the old one.
    source.SetClip(Clip(1));
    source.Play();
    source.SetClip(Clip(1));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentAudioPlayer, AMachineWithoutAnyDeviceKeepsTheTiming) {
    // SDL has no driver of this name, so the mixer exists without a device, and the player must
    // fall back to the silent clock.
    setenv("SDL_AUDIODRIVER", "no such driver", 1);
    const engine::AudioMixer mixer;
    EXPECT_FALSE(mixer.IsOpen());
    EXPECT_EQ(mixer.ChannelsInUse(), 0);
    AudioPlayer source;
    source.SetClip(Clip(0.5f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    now += 0.6;
    EXPECT_FALSE(source.IsPlaying());
}

// Volume is held between 0 and 1. A far distance below the near one is raised to it, so 5 and 2
// become 5 and 5.
TEST(AudioSourceSettings, AreKeptInRange) {
    AudioPlayer source;
    source.SetVolume(1.5f);
    EXPECT_EQ(source.Volume(), 1);
    source.SetVolume(-1);
    EXPECT_EQ(source.Volume(), 0);
    source.SetDistances(5, 2);
    EXPECT_EQ(source.MinDistance(), 5);
    EXPECT_EQ(source.MaxDistance(), 5);
}
