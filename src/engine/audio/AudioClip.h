#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A sound loaded from a WAV file, shared by every source that plays it. Its length is known whether or not
/// the machine has an audio device.
class AudioClip {
public:
    /// The clip in a WAV file, or none when the file cannot be read or is no WAV file: then the path and the
    /// reason are logged as an error.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    /// The same, the clip called `name`. A plain PCM file gives its length from its header, and its samples are
    /// read when the clip first plays; one that cannot be read then is logged and stays silent.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name);
    /// The same from a WAV file's bytes; `name` stands for the clip in messages.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    /// In seconds.
    float Length() const { return length; }

    /// The samples and their mixer form; only the audio folder looks inside.
    struct Data;

private:
    friend class AudioPlayer;
    AudioClip(std::string name, std::unique_ptr<Data> data);

    std::string name;
    float length = 0;
    std::unique_ptr<Data> data;
};

}  // namespace engine
