#pragma once

#include "core/singletons/SingletonScript.h"
#include "engine/scene/TypeBuilder.h"

/// Takes a new run from scene "Loading" to the menus: it puts up the UI manager and the screen switches,
/// shows the loading screen, builds the game data on a worker thread and then loads scene "Main". It also
/// installs what the UI manager asks of the game around it (which screen opens when a scene has loaded).
/// It keeps a single instance for the whole run.
class MenuStartup : public SingletonScript<MenuStartup> {
public:
    static void Reflect(engine::TypeBuilder<MenuStartup>& type) {
        type.Base<engine::Script>();
        ReflectSingleton(type);
    }

    static constexpr const char* kMenuScene = "Main";
    static constexpr const char* kLoadingScene = "Loading";

    void OnCreate() override;

    /// The UI manager, the screen switches, the scene-load listeners and the bus relays of the game data.
    static void InstallScreens();

private:
    engine::Routine PrepareC();
};
