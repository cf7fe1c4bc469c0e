#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Errors.h"
#include "core/scenes/ISceneManager.h"
#include "core/singletons/Singleton.h"
#include "core/timers/TimeProvider.h"
#include "core/types/TypeName.h"
#include "framework/events/Bus.h"
#include "framework/providers/EventProvider.h"
#include "framework/providers/SqliteProvider.h"
#include "framework/router/Router.h"

/// A facade base: a table of service objects by type.
template <class T>
class AbsVantor : public Singleton<T> {
public:
    virtual ~AbsVantor() = default;

    /// Stores the service under `TType`, replacing an earlier one.
    template <class TType, class TInstance>
    void Register(std::shared_ptr<TInstance> instance) {
        members[typeid(TType)] = std::static_pointer_cast<TType>(std::move(instance));
    }
    template <class TType>
    void Unregister() {
        members.erase(typeid(TType));
    }
    /// The service stored under `TType`, or none.
    template <class TType>
    std::shared_ptr<TType> Get() const {
        const auto it = members.find(typeid(TType));
        return it == members.end() ? nullptr : std::static_pointer_cast<TType>(it->second);
    }

protected:
    virtual void Init() = 0;

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> members;
};

/// The one way from game code to the framework's services: each call packs its arguments in a fixed order and
/// routes a fixed key to the provider that owns it. A provider not registered yet shows as the router's warning,
/// and the call answers none, false or the type's default.
class PellamVantor : public AbsVantor<PellamVantor> {
public:
    using OnTrigger = engine::Delegate<void(const std::string&, const Args&)>;

    PellamVantor() { Init(); }

    IRouter& Router() const { return *Get<IRouter>(); }

    // Scenes.
    void SceneLoadAsync(const std::string& targetSceneName, const std::string& loadingScene,
                        const std::shared_ptr<ISceneParam>& sceneParam);
    void SceneSetSceneParam(const std::string& sceneName, const std::shared_ptr<ISceneParam>& sceneParam);
    /// The parameter stored for the scene, as a `T`; none when none is stored.
    template <class T>
    std::shared_ptr<T> SceneGetSceneParam(const std::string& sceneName) {
        const auto param =
            Router().RouteWithResult<std::shared_ptr<ISceneParam>>("ACTION_SCENE_GET_PARAM", {sceneName});
        if (!param) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(param);
        if (!typed) throw InvalidCastError("the parameter of " + sceneName + " is no " + SimpleTypeName<T>());
        return typed;
    }
    void SceneRegister(ISceneManager::OnStart onStart, ISceneManager::OnProgress onProgress,
                       ISceneManager::OnFinish onFinish);
    void SceneUnregister(ISceneManager::OnStart onStart, ISceneManager::OnProgress onProgress,
                         ISceneManager::OnFinish onFinish);
    bool SceneIsLoading();
    std::string SceneGetTarget();

    // Screens, named by their class.
    template <class T>
    void UINext(const Args* messages = nullptr) {
        UINext(SimpleTypeName<T>(), messages);
    }
    void UINext(const std::string& screenClassName, const Args* messages = nullptr) {
        Router().Route("ACTION_UI_NEXT", {screenClassName, messages ? engine::Value(*messages) : engine::Value()});
    }
    void UILast(const Args& messages = {});
    /// The current screen state, or none.
    engine::Value UICurrent(const Args& messages = {});

    // Events, heard by their exact type.
    template <class T>
    void EventRegister(IBus::Action<T> onPost) {
        Router().Route<T>("ACTION_EVENT_REGISTER", {BusListener::Of<T>(std::move(onPost))});
    }
    template <class T>
    void EventUnregister(IBus::Action<T> onPost) {
        Router().Route<T>("ACTION_EVENT_UNREGISTER", {BusListener::Of<T>(std::move(onPost))});
    }
    template <class T>
    void EventPost(T theEvent) {
        Router().Route<T>("ACTION_EVENT_POST", {BusEvent::Of<T>(std::move(theEvent))});
    }

    // Rows of the game data, by record class; the select and write slots carry the class with them.
    template <class T>
    std::vector<std::shared_ptr<T>> DataSelect() {
        return Router().RouteWithResult<std::vector<std::shared_ptr<T>>, T>("ACTION_DATA_SELECT", {DataTable::Of<T>()});
    }
    template <class T>
    void DataUpdate(std::shared_ptr<T> row) {
        Router().Route<T>("ACTION_DATA_UPDATE", {DataRow::Of<T>(std::move(row))});
    }

    // Timers.
    std::shared_ptr<TimeProvider::Timer> GetTimer(const std::string& key);
    std::optional<TimeProvider::BgTimer> GetBgTimer(const std::string& key);
    void SetTimeScale(float timeScale);
    void SetFixedDeltaTime(float fixedDeltaTime);

    // The player's key-value state and condition listeners.
    template <class T>
    void SetKvPref(const std::string& key, T value) {
        Router().Route<T>("GAMECONTEXT_SET_PREF", {key, std::move(value)});
    }
    template <class T>
    T GetKvPref(const std::string& key) {
        return Router().RouteWithResult<T, T>("GAMECONTEXT_GET_PREF", {key});
    }
    template <class T>
    void SetKv(const std::string& key, T value) {
        Router().Route<T>("GAMECONTEXT_SET_MEM", {key, std::move(value)});
    }
    template <class T>
    T GetKv(const std::string& key) {
        return Router().RouteWithResult<T, T>("GAMECONTEXT_GET_MEM", {key});
    }
    void StartListening(const std::string& expressionStr, OnTrigger onTrigger);
    void StopListening(const std::string& expressionStr, OnTrigger onTrigger);

protected:
    /// Makes the router, with its first providers.
    void Init() override;
};
