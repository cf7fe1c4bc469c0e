#include "engine/audio/AudioClip.h"

#include "engine/audio/MixerState.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct FreeStream {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    const auto bytes = ReadFile(file);
    if (!bytes) {
        LogError(fmt::format("cannot read the sound {}", file.string()));
        return nullptr;
    }
    return FromWav(*bytes, file.string());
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
    SDL_FreeWAV(buffer);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data)));
}

AudioClip::AudioClip(std::string name, std::unique_ptr<Data> data) : name(std::move(name)), data(std::move(data)) {
    const int frameBytes = SDL_AUDIO_BITSIZE(this->data->format) / 8 * this->data->channels;
    if (frameBytes > 0 && this->data->frequency > 0) {
        length = float(double(this->data->samples.size() / frameBytes) / this->data->frequency);
    }
}

AudioClip::~AudioClip() = default;

Mix_Chunk* AudioClip::Data::ChunkFor(const AudioMixer::State& mixer, const std::string& name, float pitch) {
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
