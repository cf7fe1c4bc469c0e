#pragma once

// The parts of the audio classes that see SDL. Only the audio folder's own sources include this.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

/// The clip's samples as the file had them, and once converted for the open device.
struct AudioClip::Data {
    int frequency = 0;
    SDL_AudioFormat format = 0;
    int channels = 0;
    /// How many bytes the samples take, known before they are read.
    std::size_t bytes = 0;
    std::vector<Uint8> samples;
    /// The file whose samples are read on the first play, until then.
    std::filesystem::path file;
    /// The samples could not be read when first played: the clip stays silent.
    bool lost = false;

    // The device's form, made when first played on it; a chunk that does not own its buffer. `generation`
    // tells which opening of the device it was made for.
    std::uint64_t generation = 0;
    std::vector<Uint8> converted;
    Mix_Chunk chunk{};

    /// The clip sped up or slowed down, in the device's form: made when a pitch is first played, and kept, since a
    /// source plays few pitches.
    struct Pitched {
        float pitch = 1;
        std::vector<Uint8> samples;
        Mix_Chunk chunk{};
    };
    std::vector<std::unique_ptr<Pitched>> pitched;

    /// The chunk for the open device at a pitch, converting the first time; none when the clip cannot be
    /// converted.
    Mix_Chunk* ChunkFor(const AudioMixer::State& mixer, const std::string& name, float pitch = 1);

private:
    /// Reads the samples from `file`, which it forgets; false, with the reason logged, when they cannot be read.
    bool ReadSamples(const std::string& name);
    bool Convert(const AudioMixer::State& mixer, float pitch, std::vector<Uint8>& into) const;
    static void Use(std::vector<Uint8>& buffer, Mix_Chunk& into);
};

/// Which source holds each channel. A ticket is handed out with every start, so a voice can tell whether the
/// channel it started on still plays its sound: once that ends, the mixer may give the channel to another.
struct AudioMixer::State {
    bool open = false;
    /// Counts the openings of the device, whose format may change between them.
    std::uint64_t generation = 0;
    int frequency = 0;
    Uint16 format = 0;
    int outputChannels = 0;

    struct Use {
        const AudioPlayer* owner = nullptr;
        std::uint64_t ticket = 0;
        float volumeScale = 1;
    };
    std::vector<Use> uses;
    Vec3 listenerPosition{};
    Quat listenerRotation = kNoRotation;

    /// A free channel, now held under the ticket, or -1 when every channel is busy.
    int Claim(const AudioPlayer* owner, float volumeScale, std::uint64_t ticket);
    /// Whether the channel still plays, or holds paused, the sound started under the ticket.
    bool Holds(int channel, std::uint64_t ticket) const;
    /// Stops the sound if the channel still plays it.
    void Release(int channel, std::uint64_t ticket);
};

/// One clip played by a source. It keeps the clip alive as long as it may sound.
struct AudioPlayer::Voice {
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volumeScale = 1;
    float pitch = 1;
    int channel = -1;
    std::uint64_t ticket = 0;
    // Silent time keeping: when the sound started, shifted by pauses, and when the pause began.
    double startedAt = 0;
    double pausedAt = 0;
};

}  // namespace engine
