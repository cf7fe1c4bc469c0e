#include "engine/audio/AudioClip.h"

#include "engine/audio/MixerState.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct FreeStream {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

/// What a WAV file's header says of its samples, read without them.
struct WavHeader {
    int frequency = 0;
    SDL_AudioFormat format = 0;
    int channels = 0;
    std::uint32_t bytes = 0;
};

/// The header of a WAV file of plain 8- or 16-bit samples whose data is all there; none for anything else, which
/// is then read whole, so that the decoder says what is wrong with it.
std::optional<WavHeader> ReadWavHeader(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) return std::nullopt;
    std::array<unsigned char, 16> buffer{};
    const auto read = [&](std::size_t count) {
        return bool(in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(count)));
    };
    const auto number = [&](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) value = value << 8 | buffer[at + std::size_t(i)];
        return value;
    };
    const auto is = [&](std::size_t at, const char* word) { return std::equal(word, word + 4, buffer.begin() + at); };
    if (!read(12) || !is(0, "RIFF") || !is(8, "WAVE")) return std::nullopt;
    std::optional<WavHeader> header;
    while (read(8)) {
        const std::uint32_t size = number(4, 4);
        if (is(0, "fmt ")) {
            if (size < 16 || !read(16)) return std::nullopt;
            const std::uint32_t bits = number(14, 2);
            // Only plain PCM (format 1), in the two sizes the mixer takes as they are.
            if (number(0, 2) != 1 || (bits != 8 && bits != 16)) return std::nullopt;
            header = WavHeader{.frequency = int(number(4, 4)),
                               .format = bits == 8 ? SDL_AudioFormat(AUDIO_U8) : SDL_AudioFormat(AUDIO_S16LSB),
                               .channels = int(number(2, 2))};
            if (header->frequency <= 0 || header->channels <= 0) return std::nullopt;
            in.seekg(std::streamoff(size) - 16 + std::streamoff(size & 1), std::ios::cur);
        } else if (is(0, "data")) {
            if (!header || std::uintmax_t(in.tellg()) + size > fileSize) return std::nullopt;
            // Whole frames only, as the decoder keeps them.
            const std::uint32_t frameBytes = SDL_AUDIO_BITSIZE(header->format) / 8 * std::uint32_t(header->channels);
            header->bytes = size / frameBytes * frameBytes;
            return header;
        } else {
            in.seekg(std::streamoff(size) + std::streamoff(size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    return Load(file, file.string());
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
    if (const std::optional<WavHeader> header = ReadWavHeader(file)) {
        // The length is known now; the samples are read when the clip first plays, so that a clip loaded with its
        // scene but never heard costs no memory.
        auto data = std::make_unique<Data>();
        data->frequency = header->frequency;
        data->format = header->format;
        data->channels = header->channels;
        data->bytes = header->bytes;
        data->file = file;
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data)));
    }
    const auto bytes = ReadFile(file);
    if (!bytes) {
        LogError(fmt::format("cannot read the sound {}", name));
        return nullptr;
    }
    return FromWav(*bytes, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string name) {
    // Decoding needs no device, so that a machine without one still knows every clip's length.
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &spec, &buffer, &size)) {
        LogError(fmt::format("cannot load the sound {}: {}", name, SDL_GetError()));
        return nullptr;
    }
    auto data = std::make_unique<Data>();
    data->frequency = spec.freq;
    data->format = spec.format;
    data->channels = spec.channels;
    data->samples.assign(buffer, buffer + size);
    data->bytes = size;
    SDL_FreeWAV(buffer);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data)));
}

AudioClip::AudioClip(std::string name, std::unique_ptr<Data> data) : name(std::move(name)), data(std::move(data)) {
    const int frameBytes = SDL_AUDIO_BITSIZE(this->data->format) / 8 * this->data->channels;
    if (frameBytes > 0 && this->data->frequency > 0) {
        length = float(double(this->data->bytes / std::size_t(frameBytes)) / this->data->frequency);
    }
}

AudioClip::~AudioClip() = default;

bool AudioClip::Data::ReadSamples(const std::string& name) {
    // Read once, whatever comes of it: a file that went or changed is said once and the clip stays silent.
    const std::filesystem::path from = std::exchange(file, {});
    const auto contents = ReadFile(from);
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 size = 0;
    if (!contents ||
        !SDL_LoadWAV_RW(SDL_RWFromConstMem(contents->data(), int(contents->size())), 1, &spec, &buffer, &size)) {
        LogError(fmt::format("cannot read the sound {} from {}: {}", name, from.string(),
                             contents ? SDL_GetError() : "the file cannot be read"));
        return false;
    }
    if (spec.freq != frequency || spec.format != format || spec.channels != channels || size != bytes) {
        LogError(fmt::format("the sound {} in {} has changed since it was loaded", name, from.string()));
    } else {
        samples.assign(buffer, buffer + size);
    }
    SDL_FreeWAV(buffer);
    return !samples.empty();
}

Mix_Chunk* AudioClip::Data::ChunkFor(const AudioMixer::State& mixer, const std::string& name, float pitch) {
    if (!file.empty()) lost = !ReadSamples(name);
    if (lost) return nullptr;
    if (generation != mixer.generation) {
        generation = mixer.generation;
        converted.clear();
        pitched.clear();
        chunk = {};
        if (format == mixer.format && channels == mixer.outputChannels && frequency == mixer.frequency) {
            Use(samples, chunk);
        } else if (Convert(mixer, 1, converted)) {
            Use(converted, chunk);
        } else {
            LogError(fmt::format("cannot convert the sound {} for the audio device: {}", name, SDL_GetError()));
        }
    }
    if (pitch == 1) return chunk.abuf ? &chunk : nullptr;
    for (const auto& variant : pitched) {
        if (variant->pitch == pitch) return variant->chunk.abuf ? &variant->chunk : nullptr;
    }
    auto variant = std::make_unique<Pitched>();
    variant->pitch = pitch;
    if (Convert(mixer, pitch, variant->samples)) {
        Use(variant->samples, variant->chunk);
    } else {
        LogError(fmt::format("cannot play the sound {} at pitch {}: {}", name, pitch, SDL_GetError()));
    }
    pitched.push_back(std::move(variant));
    return pitched.back()->chunk.abuf ? &pitched.back()->chunk : nullptr;
}

bool AudioClip::Data::Convert(const AudioMixer::State& mixer, float pitch, std::vector<Uint8>& into) const {
    // Reading the samples as if they had been recorded at a higher rate plays them faster and higher.
    const int from = std::max(1, int(std::lround(double(frequency) * pitch)));
    const std::unique_ptr<SDL_AudioStream, FreeStream> stream(
        SDL_NewAudioStream(format, Uint8(channels), from, mixer.format, Uint8(mixer.outputChannels), mixer.frequency));
    if (!stream || SDL_AudioStreamPut(stream.get(), samples.data(), int(samples.size())) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        return false;
    }
    into.resize(std::size_t(SDL_AudioStreamAvailable(stream.get())));
    const int got = SDL_AudioStreamGet(stream.get(), into.data(), int(into.size()));
    if (got < 0) return false;
    into.resize(std::size_t(got));
    return true;
}

void AudioClip::Data::Use(std::vector<Uint8>& buffer, Mix_Chunk& into) {
    // An empty clip gets no chunk: there is nothing to play.
    if (buffer.empty()) return;
    into = Mix_Chunk{.allocated = 0, .abuf = buffer.data(), .alen = Uint32(buffer.size()), .volume = MIX_MAX_VOLUME};
}

}  // namespace engine
