#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bake {

inline constexpr int kSampleRate = 44100;

/// Samples at 44.1 kHz, mono or stereo, nominally in [-1, 1]. Effects change the sound in place and
/// return it, so that a recipe reads as a chain.
class Sound {
public:
    explicit Sound(float seconds = 0, int channels = 1);
    static Sound FromSamples(std::vector<float> mono);

    int Channels() const { return int(data.size()); }
    std::size_t Frames() const { return data.front().size(); }
    float Seconds() const { return float(Frames()) / kSampleRate; }
    std::vector<float>& Samples(int channel) { return data.at(channel); }
    const std::vector<float>& Samples(int channel) const { return data.at(channel); }
    /// Grows with silence or cuts, to a length.
    Sound& Resize(float seconds);

    /// Adds another sound from `at` seconds on, growing as needed. A mono sound added to a stereo one is
    /// panned from -1 (left) to 1 (right) at equal power.
    Sound& Mix(const Sound& other, float at = 0, float gain = 1, float pan = 0);
    Sound& Gain(float gain);
    Sound& GainDb(float decibels);
    /// Multiplies by a function of time in seconds, such as an `Envelope`.
    Sound& Shape(const std::function<float(float)>& gainAt);
    /// Soft clipping: `drive` above 1 pushes the sound into a warm saturation, keeping its peak.
    Sound& Drive(float drive);
    Sound& FadeIn(float seconds);
    Sound& FadeOut(float seconds);
    /// Scales so that the highest sample sits at `decibels` below full scale.
    Sound& NormalizePeak(float decibels = -1);
    /// Adds everything past `seconds` onto the start and cuts it there, so that the sound repeats without a
    /// seam: the tails of the last notes ring on into the first.
    Sound& FoldLoop(float seconds);
    Sound ToStereo() const;

    float Peak() const;
    float PeakDb() const;
    float RmsDb() const;

    /// 16-bit PCM WAV.
    std::string EncodeWav() const;
    void SaveWav(const std::filesystem::path& file) const;

private:
    std::vector<std::vector<float>> data;
};

float DbToGain(float decibels);
float GainToDb(float gain);

}  // namespace bake
