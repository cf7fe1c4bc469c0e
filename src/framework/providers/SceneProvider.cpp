/*
 * Loads scenes for routed callers and tells registered listeners how each load proceeds. An action
 * unpacks its slots and calls the provider or its scene manager; LoadAsync gives the manager the
 * provider's own three callbacks, and these walk the listener lists through Relay. The actions
 * share one provider by reference. The lists are changed by Register and Unregister and also by
 * Relay itself, which drops dead listeners while it walks.
 */
#include "framework/providers/SceneProvider.h"

#include <algorithm>

#include "core/scenes/SceneManager.h"

namespace {

template <class D>
void AddOnce(std::vector<D>& list, const D& listener) {
    // The search keeps the list free of duplicates, so a listener registered twice is called once
    // per step and one Unregister removes it.
    if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

template <class D>
void RemoveFrom(std::vector<D>& list, const D& listener) {
    if (const auto it = std::find(list.begin(), list.end(), listener); it != list.end()) list.erase(it);
}

/// Calls every listener by index, reading the count anew each step; listeners whose owner has gone are dropped.
template <class D, class... A>
void Relay(std::vector<D>& list, A... args) {
    // The index moves on only after a call, because an erase shifts the next listener into the
    // same place. With [A, dead, C], A is called at 0, the dead one is erased at 1, and C is then
    // called at 1.
    for (std::size_t i = 0; i < list.size();) {
        if (!list[i].IsAlive()) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            continue;
        }
        // The call runs on a copy, since a listener that registers another can make the vector
        // reallocate, which would leave a reference into it dangling.
        const D listener = list[i];
        listener(args...);
        ++i;
    }
}

// Holds the provider without owning it, so the provider must outlive every action built on it.
class AbsSceneAction {
public:
    explicit AbsSceneAction(SceneProvider& sceneProvider) : sceneProvider(sceneProvider) {}
    SceneProvider& sceneProvider;
};

/// A scene parameter slot: none, or a parameter.
std::shared_ptr<ISceneParam> ParamAt(const Args& data, std::size_t slot) {
    const engine::Value& value = data.at(slot);
    return value.IsEmpty() ? nullptr : value.As<std::shared_ptr<ISceneParam>>();
}

template <class D>
D ListenerAt(const Args& data, std::size_t slot) {
    // An empty slot becomes an empty listener, which AddOnce skips, so a caller can register for
    // progress alone by leaving slots 0 and 2 empty.
    const engine::Value& value = data.at(slot);
    return value.IsEmpty() ? D() : value.As<D>();
}

class LoadSceneAsyncAction : public IAction_Void_0, AbsSceneAction {
public:
    using AbsSceneAction::AbsSceneAction;
    void Act(const Args& data) override {
        const auto target = data.at(0).As<std::string>();
        // The parameter is handed over before the load begins, so it is already set for the target
        // however soon the load proceeds. An empty slot 2 passes null.
        sceneProvider.SceneManager().SetSceneParam(target, ParamAt(data, 2));
        sceneProvider.LoadAsync(target, data.at(1).As<std::string>());
    }
};

class SetSceneParamAction : public IAction_Void_0, AbsSceneAction {
public:
    using AbsSceneAction::AbsSceneAction;
    void Act(const Args& data) override {
        sceneProvider.SceneManager().SetSceneParam(data.at(0).As<std::string>(), ParamAt(data, 1));
    }
};

class GetSceneParamAction : public IAction_Result_0, AbsSceneAction {
public:
    using AbsSceneAction::AbsSceneAction;
    engine::Value ActWithResult(const Args& data) override {
        auto param = sceneProvider.SceneManager().GetSceneParam(data.at(0).As<std::string>());
        // A missing parameter is answered as an empty Value instead of a boxed null pointer, so
        // the caller can test it with IsEmpty.
        return param ? engine::Value(std::move(param)) : engine::Value();
    }
};

class RegisterSceneAction : public IAction_Void_0, AbsSceneAction {
public:
    using AbsSceneAction::AbsSceneAction;
    void Act(const Args& data) override {
        sceneProvider.Register(ListenerAt<SceneProvider::OnStart>(data, 0),
                               ListenerAt<SceneProvider::OnProgress>(data, 1),
                               ListenerAt<SceneProvider::OnFinish>(data, 2));
    }
};

class UnregisterSceneAction : public IAction_Void_0, AbsSceneAction {
public:
    using AbsSceneAction::AbsSceneAction;
    void Act(const Args& data) override {
        sceneProvider.Unregister(ListenerAt<SceneProvider::OnStart>(data, 0),
                                 ListenerAt<SceneProvider::OnProgress>(data, 1),
                                 ListenerAt<SceneProvider::OnFinish>(data, 2));
    }
};

class GetCurrentSceneAction : public IAction_Result_0, AbsSceneAction {
public:
    using AbsSceneAction::AbsSceneAction;
    engine::Value ActWithResult(const Args&) override { return sceneProvider.SceneManager().GetCurrentSceneName(); }
};

class GetTargetSceneAction : public IAction_Result_0, AbsSceneAction {
public:
    using AbsSceneAction::AbsSceneAction;
    engine::Value ActWithResult(const Args&) override { return sceneProvider.SceneManager().GetTargetSceneName(); }
};

class IsLoadingAction : public IAction_Result_0, AbsSceneAction {
public:
    using AbsSceneAction::AbsSceneAction;
    engine::Value ActWithResult(const Args&) override { return sceneProvider.SceneManager().IsLoading(); }
};

}  // namespace

// The leading :: names the global class, because inside this class SceneManager is the accessor
// method.
SceneProvider::SceneProvider() : sceneManager(std::make_unique<::SceneManager>()) {
    RegisterActions();
}

void SceneProvider::LoadAsync(const std::string& targetSceneName, const std::string& loadingSceneName) {
    // The manager gets the relays, not the listeners themselves, so a listener registered while a
    // load runs still hears its later stages.
    sceneManager->LoadLevelAsync(targetSceneName, loadingSceneName, OnStart(this, &SceneProvider::OnLoadingStart),
                                 OnProgress(this, &SceneProvider::OnLoadingProgress),
                                 OnFinish(this, &SceneProvider::OnLoadingFinish));
}

void SceneProvider::Register(const OnStart& onStart, const OnProgress& onProgress, const OnFinish& onFinish) {
    AddOnce(onStartListeners, onStart);
    AddOnce(onProgressListeners, onProgress);
    AddOnce(onFinishListeners, onFinish);
}

void SceneProvider::Unregister(const OnStart& onStart, const OnProgress& onProgress, const OnFinish& onFinish) {
    RemoveFrom(onStartListeners, onStart);
    RemoveFrom(onProgressListeners, onProgress);
    RemoveFrom(onFinishListeners, onFinish);
}

void SceneProvider::OnLoadingStart() {
    Relay(onStartListeners);
}

void SceneProvider::OnLoadingProgress(float progress) {
    Relay(onProgressListeners, progress);
}

void SceneProvider::OnLoadingFinish() {
    Relay(onFinishListeners);
}

void SceneProvider::RegisterActions() {
    RegisterAction(ACTION_SCENE_LOAD_ASYNC, std::make_shared<LoadSceneAsyncAction>(*this));
    RegisterAction(ACTION_SCENE_SET_PARAM, std::make_shared<SetSceneParamAction>(*this));
    RegisterAction(ACTION_SCENE_GET_PARAM, std::make_shared<GetSceneParamAction>(*this));
    RegisterAction(ACTION_SCENE_REGISTER, std::make_shared<RegisterSceneAction>(*this));
    RegisterAction(ACTION_SCENE_UNREGISTER, std::make_shared<UnregisterSceneAction>(*this));
    RegisterAction(ACTION_SCENE_GET_CURRENT, std::make_shared<GetCurrentSceneAction>(*this));
    RegisterAction(ACTION_SCENE_GET_TARGET, std::make_shared<GetTargetSceneAction>(*this));
    RegisterAction(ACTION_SCENE_IS_LOADING, std::make_shared<IsLoadingAction>(*this));
}
