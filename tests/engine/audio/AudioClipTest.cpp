/*
 * Builds WAV bytes with MakeWav, turns them into clips straight from memory or through a temporary
 * directory, and checks length, name and error reports. No mixer is opened here, so the length has
 * to come from the WAV data alone. The failure test swaps in a log sink that collects error lines,
 * then takes it out again.
 */
#include "engine/audio/AudioClip.h"

#include "WavFile.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

using engine::AudioClip;

TEST(AudioClip, LengthIsKnownWithoutAnAudioDevice) {
    struct Case {
        int frequency, channels, bits, frames;
        float seconds;
    };
    // Length is frames over frequency, whatever the channels and bits: 12000 / 8000 = 1.5 s. Zero
    // frames still make a clip, of length 0.
    const Case cases[] = {
        {22050, 1, 16, 11025, 0.5f},
        {48000, 2, 16, 24000, 0.5f},
        {8000, 1, 8, 12000, 1.5f},
        {44100, 2, 16, 0, 0},
    };
    for (const Case& test : cases) {
        const auto clip = AudioClip::FromWav(MakeWav(test.frequency, test.channels, test.bits, test.frames), "tone");
        ASSERT_TRUE(clip) << test.frequency;
        EXPECT_FLOAT_EQ(clip->Length(), test.seconds) << test.frequency;
    }
}

TEST(AudioClip, AMissingOrDamagedFileGivesNoneAndNamesIt) {
    const TempDir dir;
    engine::WriteFile(dir.Path() / "damaged.wav", "RIFF\x10\0\0\0WAVEjunk");
    // Thirty bytes end inside the 44-byte header MakeWav writes, before the data chunk starts.
    engine::WriteFile(dir.Path() / "short.wav", MakeWav(22050, 1, 16, 1000).substr(0, 30));
    std::vector<std::string> errors;
    engine::SetLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    for (const char* name : {"missing.wav", "damaged.wav", "short.wav"}) {
        const auto file = dir.Path() / name;
        // Emptied per file, so the count below belongs to this name alone.
        errors.clear();
        EXPECT_FALSE(AudioClip::Load(file)) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    }
    engine::SetLogSink({});
}

TEST(AudioClip, LoadsFromAFileUnderItsPath) {
    const TempDir dir;
    engine::WriteFile(dir.Path() / "reload.wav", MakeWav(44100, 1, 16, 4410));
    const auto clip = AudioClip::Load(dir.Path() / "reload.wav");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
    EXPECT_EQ(clip->Name(), (dir.Path() / "reload.wav").string());
}
