#pragma once

#include "engine/base/Math.h"

#include <memory>

namespace engine {

/// The sound output: opens the audio device, mixes every playing source into it and knows where the listener
/// is. The main loop owns the one instance and keeps it longer than any source; sources find it by
/// themselves. Without a device, or with none made at all, sources keep their timing and play silently.
/// Main thread only.
class AudioMixer {
public:
    /// Opens the default device. When there is none, logs one warning and stays closed.
    AudioMixer();
    /// Stops every sound and closes the device.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The mixer that exists, or none.
    static AudioMixer* Current();

    /// Whether sound reaches a device.
    bool IsOpen() const;
    /// How many mixer channels are taken by sounds that are playing or paused.
    int ChannelsInUse() const;

    /// Where the ears are; `rotation` turns +x to the listener's right. Moves the sound of every source that
    /// plays in space.
    void SetListener(Vec3 position, Quat rotation);
    Vec3 ListenerPosition() const;
    Quat ListenerRotation() const;

    /// The device and its channels; only the audio folder looks inside.
    struct State;

private:
    friend class AudioPlayer;
    std::unique_ptr<State> state;
};

}  // namespace engine
