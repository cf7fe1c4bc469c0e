#pragma once

#include <memory>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class AudioClip;

/// A sound in the scene: one clip, with one-shots on top, played from its object. A source with a spatial
/// blend above 0 follows its object's position each frame and is heard from there by the listener (the
/// active `AudioListener`, else the main camera). It plays its clip when it becomes active if `playOnAwake`
/// says so, and falls silent when it stops being active. Settings apply at once; pitch from the next play.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    static void Reflect(TypeBuilder<AudioSource>& type);

    std::shared_ptr<AudioClip> GetClip() const { return clip; }
    /// Stops the clip that was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float GetVolume() const { return player.Volume(); }
    void SetVolume(float volume) { player.SetVolume(volume); }
    float GetPitch() const { return player.Pitch(); }
    void SetPitch(float pitch) { player.SetPitch(pitch); }
    bool GetLoop() const { return player.Loop(); }
    /// Applies from the next `Play`.
    void SetLoop(bool loop) { player.SetLoop(loop); }
    bool GetMute() const { return player.Mute(); }
    void SetMute(bool mute) { player.SetMute(mute); }
    /// 0 sounds the same everywhere (music, clicks); 1 is placed at the object.
    float GetSpatialBlend() const { return player.SpatialBlend(); }
    void SetSpatialBlend(float blend);
    float GetMinDistance() const { return player.MinDistance(); }
    void SetMinDistance(float distance) { player.SetDistances(distance, std::max(distance, player.MaxDistance())); }
    float GetMaxDistance() const { return player.MaxDistance(); }
    void SetMaxDistance(float distance) { player.SetDistances(std::min(distance, player.MinDistance()), distance); }

    /// Whether the clip starts each time the source becomes active.
    bool playOnAwake = false;

    /// The clip from its beginning, restarting it when it plays; one-shots go on.
    void Play();
    /// A clip once beside whatever plays, at `volumeScale` of the volume.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void Stop();
    /// Holds everything that plays, to go on from there with `UnPause`.
    void Pause();
    void UnPause();
    bool IsPlaying() const { return player.IsPlaying(); }
    bool IsPaused() const { return player.IsPaused(); }
    /// Seconds into the clip; 0 when it is not playing.
    float GetTime() const { return player.Time(); }
    /// The clip's length in seconds; 0 without one.
    float ClipLength() const;

    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class AudioSystem;
    /// Moves the sound to the object, for a source that is placed in space.
    void Follow();

    std::shared_ptr<AudioClip> clip;
    AudioPlayer player;
};

}  // namespace engine
