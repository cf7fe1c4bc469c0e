#pragma once

#include "framework/router/Providers.h"

/// The provider "PROVIDER_SOUND": music and sound effects by name on the sound manager. Every action but the
/// two stop-alls takes [name]; a name alone plays an effect without restarting one that plays. The game calls
/// the sound manager directly and does not register this provider.
class SoundProvider : public AbsProvider {
public:
    static constexpr const char* PROVIDER_SOUND = "PROVIDER_SOUND";
    static constexpr const char* ACTION_SOUND_PLAY_MUSIC = "ACTION_SOUND_PLAY_MUSIC";
    static constexpr const char* ACTION_SOUND_STOP_MUSIC = "ACTION_SOUND_STOP_MUSIC";
    static constexpr const char* ACTION_SOUND_PLAY_EFFECT = "ACTION_SOUND_PLAY_EFFECT";
    static constexpr const char* ACTION_SOUND_STOP_EFFECT = "ACTION_SOUND_STOP_EFFECT";
    static constexpr const char* ACTION_SOUND_STOP_ALL_MUSIC = "ACTION_SOUND_STOP_ALL_MUSIC";
    static constexpr const char* ACTION_SOUND_STOP_ALL_EFFECT = "ACTION_SOUND_STOP_ALL_EFFECT";

    SoundProvider() { RegisterActions(); }

protected:
    void RegisterActions() override;
};
