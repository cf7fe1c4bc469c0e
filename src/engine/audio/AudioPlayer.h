#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/base/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

/// Something that plays sound: one clip of its own, and any number of one-shots on top, at one volume and,
/// when it is spatial, from one place in the world. Owned by whoever holds it (a scene's `AudioSource`, a
/// test), and safe to destroy while it plays. It takes a mixer channel only while it plays or is paused, so
/// thousands may exist. Main thread only.
class AudioPlayer {
public:
    static constexpr float kDefaultMinDistance = 1;
    static constexpr float kDefaultMaxDistance = 500;
    static constexpr float kLowestPitch = 0.25f;
    static constexpr float kHighestPitch = 4;

    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    /// Stops the clip that was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    /// From 0 to 1; applies at once, also to one-shots in flight.
    void SetVolume(float volume);
    float Volume() const { return volume; }
    /// Applies from the next `Play`.
    void SetLoop(bool loop) { this->loop = loop; }
    bool Loop() const { return loop; }
    /// Silences everything the source plays without stopping it, so that it goes on where it would be.
    void SetMute(bool mute);
    bool Mute() const { return mute; }
    /// Speed and tone together: 2 plays an octave up in half the time. Applies from the next `Play` or
    /// one-shot, within [`kLowestPitch`, `kHighestPitch`].
    void SetPitch(float pitch);
    float Pitch() const { return pitch; }
    /// How far the source is placed in space, from 0 (the same everywhere, like music and clicks) to 1
    /// (attenuated and panned by its place against the listener).
    void SetSpatialBlend(float blend);
    float SpatialBlend() const { return spatialBlend; }
    /// Fully spatial, or not at all.
    void SetSpatial(bool spatial) { SetSpatialBlend(spatial ? 1.0f : 0.0f); }
    bool Spatial() const { return spatialBlend > 0; }
    void SetPosition(Vec3 position);
    Vec3 Position() const { return position; }
    void SetDistances(float minDistance, float maxDistance);
    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }

    /// Plays the clip from its beginning, restarting it when it plays; leaves one-shots going. Ends a pause.
    void Play();
    /// Plays a clip once beside whatever plays, at `volumeScale` of the source's volume. Ends a pause.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    /// Holds everything that plays, to go on from the same point with `Resume`.
    void Pause();
    void Resume();
    /// Silences the clip and the one-shots.
    void Stop();

    /// Whether something of this source is sounding: a paused source is not playing.
    bool IsPlaying() const;
    /// Whether something is held by `Pause`.
    bool IsPaused() const;
    /// Seconds into the clip that `Play` started, at the clip's own speed; 0 when it is not playing.
    float Time() const;

    /// The clock, in seconds, by which a source without a mixer channel tells when its sound ends: the scene
    /// runtime's real time while one runs, else the machine's, unless a test sets its own. Sound on a device
    /// follows the device.
    static void SetSilentClock(std::function<double()> seconds);

private:
    friend class AudioMixer;

    /// One clip being played.
    struct Voice;

    /// Sets the channel's volume and panning from the source's settings and the listener.
    void Mix(int channel, float volumeScale) const;
    /// The open device, or none.
    static AudioMixer::State* Device();

    Voice Start(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale);
    /// How long the voice sounds at its pitch, in seconds.
    static double Duration(const Voice& voice);
    void Prune();
    bool Sounding(const Voice& voice) const;
    void Remix() const;
    template <typename Function>
    void ForEachVoice(Function function);

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    float pitch = 1;
    float spatialBlend = 0;
    bool paused = false;
    Vec3 position{};
    float minDistance = kDefaultMinDistance;
    float maxDistance = kDefaultMaxDistance;
    std::unique_ptr<Voice> main;
    std::vector<Voice> oneShots;
};

}  // namespace engine
