#pragma once

namespace engine {

/// The audio components, and ".wav" files as `AudioClip` assets.
void RegisterAudioTypes();

}  // namespace engine
