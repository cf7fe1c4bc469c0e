#pragma once

#include "core/scenes/AbsSceneLoading.h"
#include "engine/scene/Routine.h"

class PellamVantor;

namespace engine {
template <class T>
class TypeBuilder;
}

/// A plainer start-up for the scene "Loading" than `Global`: it builds the framework, shows the loading screen,
/// builds the game data on a worker thread, keeps the screen up for at least 5 seconds from its start and then
/// loads `defaultLoading`. It keeps no single instance, handles no timers and counts nothing. The providers it
/// registers stay with the router after its scene has gone.
class GameLoading : public AbsSceneLoading {
public:
    static constexpr float kMinimumSeconds = 5;

    PellamVantor* pellamVantor = nullptr;

    void OnCreate() override;
    void OnProgress(float progress);

    static void Reflect(engine::TypeBuilder<GameLoading>& type);

private:
    engine::Routine PrepareC();
    engine::Routine LoadingDefaultC();
};
