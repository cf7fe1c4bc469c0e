/*
 * Stores sound as one sample vector per channel and edits it in place, with times in seconds
 * turned into frame numbers by one rounding helper. Frames looks at the first channel only, so the
 * channels have to stay equally long, and the methods that change the length treat them alike.
 * Level changes measure the peak first and then scale by it. Encoding leaves the samples as they
 * are and clips only what it writes.
 */
#include "bake/kit/sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/base/Files.h"

namespace bake {
namespace {

std::size_t FramesFor(float seconds) {
    // Rounds to the nearest frame, and a negative time becomes frame 0, so Mix with a negative
    // `at` starts at the beginning.
    return std::size_t(std::max(0L, std::lround(seconds * kSampleRate)));
}

}  // namespace

float DbToGain(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

float GainToDb(float gain) {
    return gain > 0 ? 20 * std::log10(gain) : -200.0f;
}

Sound::Sound(float seconds, int channels) : data(std::size_t(channels), std::vector<float>(FramesFor(seconds))) {
    if (channels < 1 || channels > 2) throw std::invalid_argument("A sound is mono or stereo");
}

Sound Sound::FromSamples(std::vector<float> mono) {
    Sound sound;
    sound.data.front() = std::move(mono);
    return sound;
}

Sound& Sound::Resize(float seconds) {
    for (auto& channel : data) channel.resize(FramesFor(seconds));
    return *this;
}

Sound& Sound::Mix(const Sound& other, float at, float gain, float pan) {
    const std::size_t start = FramesFor(at);
    if (start + other.Frames() > Frames()) {
        for (auto& channel : data) channel.resize(start + other.Frames());
    }
    // Maps pan -1..1 to an angle of 0..pi/2. In the centre both cosine and sine are 0.707, which
    // the factor sqrt(2) below brings back to 1, so a centred mono sound keeps its level; hard
    // left gives 1.414 and 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
    for (int c = 0; c < Channels(); ++c) {
        // A mono source has only channel 0, so it feeds both sides. A stereo source keeps its own
        // sides and ignores `pan`.
        const int from = std::min(c, other.Channels() - 1);
        float g = gain;
        if (Channels() == 2 && other.Channels() == 1)
            g *= std::sqrt(2.0f) * (c == 0 ? std::cos(angle) : std::sin(angle));
        const std::vector<float>& source = other.data[from];
        std::vector<float>& target = data[c];
        for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * g;
    }
    return *this;
}

Sound& Sound::Gain(float gain) {
    for (auto& channel : data) {
        for (float& sample : channel) sample *= gain;
    }
    return *this;
}

Sound& Sound::GainDb(float decibels) {
    return Gain(DbToGain(decibels));
}

Sound& Sound::Shape(const std::function<float(float)>& gainAt) {
    for (auto& channel : data) {
        for (std::size_t i = 0; i < channel.size(); ++i) channel[i] *= gainAt(float(i) / kSampleRate);
    }
    return *this;
}

Sound& Sound::Drive(float drive) {
    const float peak = Peak();
    // Silence has no peak to restore, and the scale below would be 0 / 0.
    if (peak <= 0) return *this;
    // Brings the loudest sample back to where it was while quieter ones rise: with peak 0.5 and
    // drive 2 the scale is 0.5 / tanh(1) = 0.657, so 0.25 becomes tanh(0.5) * 0.657 = 0.30.
    const float scale = peak / std::tanh(drive * peak);
    for (auto& channel : data) {
        for (float& sample : channel) sample = std::tanh(sample * drive) * scale;
    }
    return *this;
}

Sound& Sound::FadeIn(float seconds) {
    const std::size_t frames = std::min(FramesFor(seconds), Frames());
    for (auto& channel : data) {
        // The first frame is silenced and full level is reached just after the fade. A fade of no
        // frames skips the loop, so nothing is divided by zero.
        for (std::size_t i = 0; i < frames; ++i) channel[i] *= float(i) / float(frames);
    }
    return *this;
}

Sound& Sound::FadeOut(float seconds) {
    const std::size_t frames = std::min(FramesFor(seconds), Frames());
    for (auto& channel : data) {
        // Counts back from the end, so the very last sample becomes 0.
        for (std::size_t i = 0; i < frames; ++i) channel[channel.size() - 1 - i] *= float(i) / float(frames);
    }
    return *this;
}

Sound& Sound::NormalizePeak(float decibels) {
    const float peak = Peak();
    return peak > 0 ? Gain(DbToGain(decibels) / peak) : *this;
}

Sound& Sound::FoldLoop(float seconds) {
    const std::size_t length = FramesFor(seconds);
    if (length == 0) throw std::invalid_argument("A loop needs a length");
    for (auto& channel : data) {
        std::vector<float> folded(length, 0.0f);
        // With a loop of 4 frames, frame 9 is added onto frame 1. A sound shorter than the loop is
        // filled up with silence instead.
        for (std::size_t i = 0; i < channel.size(); ++i) folded[i % length] += channel[i];
        channel = std::move(folded);
    }
    return *this;
}

Sound Sound::ToStereo() const {
    if (Channels() == 2) return *this;
    Sound stereo;
    stereo.data = {data[0], data[0]};
    return stereo;
}

float Sound::Peak() const {
    float peak = 0;
    for (const auto& channel : data) {
        for (float sample : channel) peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

float Sound::PeakDb() const {
    return GainToDb(Peak());
}

float Sound::RmsDb() const {
    double sum = 0;
    std::size_t count = 0;
    for (const auto& channel : data) {
        // Sums in double, as a long sound adds up more small squares than a float can hold
        // precisely.
        for (float sample : channel) sum += double(sample) * sample;
        count += channel.size();
    }
    return count ? GainToDb(float(std::sqrt(sum / double(count)))) : -200.0f;
}

std::string Sound::EncodeWav() const {
    const auto channels = std::uint16_t(Channels());
    const auto dataBytes = std::uint32_t(Frames() * channels * 2);
    std::string out;
    // Copies a value's bytes as they lie in memory, so the cast at each call decides how wide the
    // field is in the file.
    const auto put = [&](auto value) {
        char bytes[sizeof(value)];
        std::memcpy(bytes, &value, sizeof(value));
        out.append(bytes, sizeof(value));
    };
    out += "RIFF";
    // The size field counts what follows it: 36 more header bytes and the samples. One second of
    // stereo has 44100 * 2 * 2 = 176400 sample bytes.
    put(std::uint32_t(36 + dataBytes));
    out += "WAVEfmt ";
    put(std::uint32_t(16));
    put(std::uint16_t(1));  // PCM
    put(channels);
    put(std::uint32_t(kSampleRate));
    put(std::uint32_t(kSampleRate * channels * 2));
    put(std::uint16_t(channels * 2));
    put(std::uint16_t(16));
    out += "data";
    put(dataBytes);
    for (std::size_t i = 0; i < Frames(); ++i) {
        for (const auto& channel : data) {
            // Clamping comes before the conversion because a sample beyond full scale would not
            // fit 16 bits. The inner loop over channels interleaves left and right.
            put(std::int16_t(std::lround(std::clamp(channel[i], -1.0f, 1.0f) * 32767)));
        }
    }
    return out;
}

void Sound::SaveWav(const std::filesystem::path& file) const {
    engine::WriteFile(file, EncodeWav());
}

}  // namespace bake
