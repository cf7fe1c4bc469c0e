#pragma once

#include "framework/router/Providers.h"

/// The provider "PROVIDER_EFFECT": plays effects on the scene's effect manager. "ACTION_EFFECT_PLAY" takes
/// [name, position] (no turn, one second) or [name, position, Euler angles, seconds]; any other shape plays
/// nothing. The game plays its effects on the manager directly and does not register this provider.
class EffectProvider : public AbsProvider {
public:
    static constexpr const char* PROVIDER_EFFECT = "PROVIDER_EFFECT";
    static constexpr const char* ACTION_EFFECT_PLAY = "ACTION_EFFECT_PLAY";

    EffectProvider() { RegisterActions(); }

protected:
    void RegisterActions() override;
};
