/*
 * Makes the audio components known to the type registry under their scene names and teaches
 * `Resources` to load ".wav" files as clips.
 */
#include "engine/audio/scene/RegisterAudioTypes.h"

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/scene/AudioListener.h"
#include "engine/audio/scene/AudioSource.h"
#include "engine/base/Files.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {

void RegisterAudioTypes() {
    // A registered `AudioSource` stands for the whole set, which makes repeated calls harmless.
    if (TypeRegistry::Get().Of<AudioSource>()) return;
    RegisterType<AudioSource>("AudioSource");
    RegisterType<AudioListener>("AudioListener");
    // The static's initializer adds the loader once per process, even if this point is reached
    // again.
    static const bool loaderAdded = [] {
        Resources::AddLoader<AudioClip>({".wav"}, [](const std::filesystem::path& file, const std::string& path) {
            auto clip = AudioClip::Load(file, path);
            if (!clip) throw std::runtime_error("it is no WAV file that can be played");
            return clip;
        });
        return true;
    }();
    (void)loaderAdded;
}

}  // namespace engine
