/*
 * Measures the baked WAV files sample by sample, so that a sound which is missing, clipped, hardly
 * audible or too like another fails a test. ReadWave turns a file into floats, both per channel
 * and mixed to mono, and hands back no samples when it can't use the file, which both tests assert
 * against before they measure. Levels and loop joins are checked on the separate channels, while
 * Features boils the mono mix down to eleven numbers for comparing sounds in pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/base/Files.h"

namespace {

const std::filesystem::path kSounds = BAKED_SOUNDS_DIR;

// The game's 31 sounds, by the names it plays them by.
const char* const kNames[] = {"assault_fire",
                              "assault_fire_npc",
                              "bgm_mainpage",
                              "bgm_nervous",
                              "bullet_time",
                              "button",
                              "city",
                              "explode",
                              "headshot",
                              "helicopter",
                              "hit_ground",
                              "hit_man",
                              "load",
                              "open_scope",
                              "pistol_shoot",
                              "pistol_shoot_npc",
                              "reload",
                              "roger",
                              "RPG_shoot",
                              "scream",
                              "roduza_shoot",
                              "roduza_shoot_npc",
                              "upgrade",
                              "walk",
                              "win",
                              "zoom",
                              "collect_gift",
                              "lose",
                              "mission_complete_01",
                              "mission_complete_02",
                              "breath"};
// These also stand in kNames; a sound gets the join check only if it is listed here.
const char* const kLoops[] = {"bgm_mainpage", "bgm_nervous", "city", "helicopter", "walk"};

/// A 16-bit PCM WAV file mixed down to mono, with its rate.
struct Wave {
    std::vector<float> samples;
    int rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> perChannel;
};

// Walks the chunks from byte 12, just after the RIFF header: a 4-byte id, a 4-byte size, then the
// body. A file that can't be read, is shorter than 44 bytes or lacks "RIFF" gives an empty Wave.
Wave ReadWave(const std::filesystem::path& file) {
    const auto bytes = engine::ReadFile(file);
    Wave wave;
    if (!bytes || bytes->size() < 44 || bytes->compare(0, 4, "RIFF") != 0) return wave;
    std::size_t at = 12;
    int bits = 0;
    while (at + 8 <= bytes->size()) {
        std::uint32_t size;
        std::memcpy(&size, bytes->data() + at + 4, 4);
        const std::string id = bytes->substr(at, 4);
        // Offsets count from the chunk's start, so its body begins at 8. The data branch relies on
        // the channel count and bit depth set here, so "fmt " has to come before "data"; any depth
        // but 16 leaves the samples empty.
        if (id == "fmt ") {
            std::uint16_t channels, bitsPerSample;
            std::uint32_t rate;
            std::memcpy(&channels, bytes->data() + at + 10, 2);
            std::memcpy(&rate, bytes->data() + at + 12, 4);
            std::memcpy(&bitsPerSample, bytes->data() + at + 22, 2);
            wave.channels = channels;
            wave.rate = int(rate);
            bits = bitsPerSample;
        } else if (id == "data" && bits == 16 && wave.channels > 0) {
            // Two bytes a value, one value per channel in a frame: 400 bytes of stereo make 400 /
            // 2 / 2 = 100 frames.
            const std::size_t frames = size / 2 / std::size_t(wave.channels);
            wave.perChannel.assign(std::size_t(wave.channels), std::vector<float>(frames));
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < wave.channels; ++c) {
                    std::int16_t value;
                    // Channels are interleaved: in stereo, frame 3 of channel 1 is value 3 * 2 + 1
                    // = 7, at byte 14 of the body.
                    std::memcpy(&value, bytes->data() + at + 8 + (f * std::size_t(wave.channels) + std::size_t(c)) * 2,
                                2);
                    wave.perChannel[std::size_t(c)][f] = float(value) / 32768;
                    sum += float(value) / 32768;
                }
                wave.samples.push_back(sum / float(wave.channels));
            }
        }
        // Chunks are padded to an even length that the size leaves out: a body of 5 bytes moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wave;
}

float Db(float value) {
    // The factor 20 is for amplitudes, so 0.1 is -20 dB. The floor keeps silence finite, at -180
    // dB.
    return 20 * std::log10(std::max(value, 1e-9f));
}

/// What tells sounds apart by ear, roughly: length, loudness, brightness, and how the energy moves over time.
std::array<float, 11> Features(const Wave& wave) {
    // Each entry is scaled so that one threshold fits them all. Callers must pass a wave with
    // samples, since the sums are divided by their count.
    std::array<float, 11> f{};
    const auto& s = wave.samples;
    double energy = 0, difference = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        energy += double(s[i]) * s[i];
        if (i > 0) difference += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    }
    // Doubling the length adds 1: half a second gives -1, two seconds give 1.
    f[0] = std::log2(float(s.size()) / float(wave.rate));
    f[1] = Db(float(std::sqrt(energy / double(s.size())))) / 10;
    f[2] = float(std::sqrt(difference / std::max(energy, 1e-12))) * 4;
    // The share of energy in each eighth of the sound.
    for (int part = 0; part < 8; ++part) {
        double e = 0;
        // A part ends where the next begins, so rounding drops no sample and counts none twice: 10
        // samples split at 0, 1, 2, 3, 5, 6, 7, 8 and 10.
        for (std::size_t i = s.size() * std::size_t(part) / 8; i < s.size() * std::size_t(part + 1) / 8; ++i)
            e += double(s[i]) * s[i];
        f[3 + std::size_t(part)] = float(e / std::max(energy, 1e-12)) * 2;
    }
    return f;
}

}  // namespace

TEST(Sounds, EveryGameSoundIsAudibleUnclippedAndDistinct) {
    std::vector<std::array<float, 11>> features;
    for (const char* name : kNames) {
        const Wave wave = ReadWave(kSounds / (std::string(name) + ".wav"));
        ASSERT_FALSE(wave.samples.empty()) << name;
        float peak = 0;
        double energy = 0;
        for (const auto& channel : wave.perChannel) {
            for (const float v : channel) {
                // Taken per channel because the mono mix would hide clipping: 1.0 on one side and
                // 0 on the other average to 0.5.
                peak = std::max(peak, std::abs(v));
                energy += double(v) * v;
            }
        }
        const float rms = float(std::sqrt(energy / double(wave.perChannel.size() * wave.perChannel[0].size())));
        // As amplitudes, the peak has to lie between about 0.2 and 0.94, and the RMS above 0.01.
        EXPECT_LT(Db(peak), -0.5f) << name << " clips";
        EXPECT_GT(Db(peak), -14.0f) << name << " is too quiet at its peak";
        EXPECT_GT(Db(rms), -40.0f) << name << " is hardly audible";
        features.push_back(Features(wave));
    }
    for (std::size_t a = 0; a < features.size(); ++a) {
        for (std::size_t b = a + 1; b < features.size(); ++b) {
            // The largest gap decides, so differing in one feature is enough. A gap of 0.15 means
            // about 11% in length, 1.5 dB in loudness or 7.5 points in one eighth's share of the
            // energy.
            float distance = 0;
            for (std::size_t k = 0; k < features[a].size(); ++k)
                distance = std::max(distance, std::abs(features[a][k] - features[b][k]));
            EXPECT_GT(distance, 0.15f) << kNames[a] << " and " << kNames[b] << " sound alike";
        }
    }
}

TEST(Sounds, LoopsJoinWithoutAClick) {
    for (const char* name : kLoops) {
        const Wave wave = ReadWave(kSounds / (std::string(name) + ".wav"));
        ASSERT_FALSE(wave.samples.empty()) << name;
        for (const auto& channel : wave.perChannel) {
            // The step from the last sample back to the first is no bigger than the loudest steps inside.
            std::vector<float> steps;
            for (std::size_t i = 1; i < channel.size(); ++i) steps.push_back(std::abs(channel[i] - channel[i - 1]));
            // Only the element at this index is put in its sorted place, which is all the next
            // line reads. Using the 99th percentile rather than the maximum keeps a few stray
            // jumps from excusing a bad join.
            std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100), steps.end());
            const float loud = steps[steps.size() * 99 / 100];
            // The small constant lets near-silent loops pass, where the percentile can be zero; it
            // is about three 16-bit steps.
            EXPECT_LE(std::abs(channel.front() - channel.back()), loud * 1.5f + 1e-4f) << name;
        }
    }
}
