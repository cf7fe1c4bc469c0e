#pragma once

#include <atomic>
#include <deque>
#include <optional>
#include <string>

#include "core/handler/Handler.h"
#include "core/singletons/SingletonScript.h"
#include "core/timers/TimeProvider.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"

class WidgetManager;
class SqliteProvider;
class UIProvider;

namespace engine {
template <class T>
class TypeBuilder;
}

/// The script that starts the game, on "_Global" in the scene "Loading". Its one live instance builds the
/// framework, shows the loading screen, builds the game data on a worker thread while frames go on, replays the
/// background timers that fell due meanwhile, animates the loading bar for as long as the preparation took and
/// then loads "Main". It stays across scene loads: it counts play time and handles the timers of energy,
/// offers and weapon-part upgrades. A later copy that a scene brings along only removes itself.
class Global : public SingletonScript<Global> {
public:
    Global();
    ~Global() override;

    /// The scene loaded when preparation ends.
    std::string defaultLoading = "Main";
    /// Set on the scene object; the shared ones when left empty.
    engine::Ref<Handler> handler;
    engine::Ref<WidgetManager> widgetManager;
    engine::Ref<TimeProvider> timeProvider;

    /// The parameter the scene was loaded with, or a fresh default for "Main" and "Playing"; a parameter of
    /// another type is an `InvalidCastError`.
    template <class T>
    static std::shared_ptr<T> GetSceneParam(const std::string& sceneName);

    /// Starts the energy timer while energy is below its limit and none runs.
    static void ResetEnergyTimer();
    /// Handles the timers queued while the data was being built, then checks the energy timer.
    void CheckEnergy();
    /// The bus listener for due background timers.
    void OnBgTimer(const TimeProvider::BgTimer& bgTimer);

    /// Why the game could not start, once the preparation has given up.
    static const std::optional<std::string>& StartupFailure();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<Global>& type);

private:
    engine::Routine PrepareC();
    engine::Routine LoadingDefaultC();
    void WireGameData();
    void HandleDueTimer(const TimeProvider::BgTimer& bgTimer);
    WidgetManager& Widgets();
    TimeProvider& Timers();

    PellamVantor* pellamVantor = nullptr;
    std::unique_ptr<UIProvider> uiProvider;
    std::unique_ptr<SqliteProvider> dataProvider;
    /// The time service this script put in the router, which goes with the scene objects as this script does.
    const TimeProvider* timersRegistered = nullptr;
    /// Set by the worker once the game data exists.
    std::atomic<bool> acceptBgTimer = false;
    std::deque<TimeProvider::BgTimer> bgTimers;
    int lastTime = 0;
};

template <class T>
std::shared_ptr<T> Global::GetSceneParam(const std::string& sceneName) {
    if (auto stored = PellamVantor::Instance().SceneGetSceneParam<T>(sceneName)) return stored;
    const std::shared_ptr<ISceneParam> fresh = GameSceneParam::GetSceneParamDebug(sceneName);
    if (!fresh) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(fresh);
    if (!typed) throw InvalidCastError("the parameter of " + sceneName + " is no " + SimpleTypeName<T>());
    return typed;
}
