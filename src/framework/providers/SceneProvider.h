#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/ISceneManager.h"
#include "framework/router/Providers.h"

/// The provider "PROVIDER_SCENE": loads scenes through its own scene loader, keeps the parameters scenes hand
/// to each other, and relays the progress of each load to its listeners (the UI manager).
class SceneProvider : public AbsSingletonProvider<SceneProvider> {
public:
    using OnStart = ISceneManager::OnStart;
    using OnProgress = ISceneManager::OnProgress;
    using OnFinish = ISceneManager::OnFinish;

    static constexpr const char* PROVIDER_SCENE = "PROVIDER_SCENE";
    static constexpr const char* ACTION_SCENE_LOAD_ASYNC = "ACTION_SCENE_LOAD_ASYNC";
    static constexpr const char* ACTION_SCENE_SET_PARAM = "ACTION_SCENE_SET_PARAM";
    static constexpr const char* ACTION_SCENE_GET_PARAM = "ACTION_SCENE_GET_PARAM";
    static constexpr const char* ACTION_SCENE_REGISTER = "ACTION_SCENE_REGISTER";
    static constexpr const char* ACTION_SCENE_UNREGISTER = "ACTION_SCENE_UNREGISTER";
    static constexpr const char* ACTION_SCENE_GET_CURRENT = "ACTION_SCENE_GET_CURRENT";
    static constexpr const char* ACTION_SCENE_GET_TARGET = "ACTION_SCENE_GET_TARGET";
    static constexpr const char* ACTION_SCENE_IS_LOADING = "ACTION_SCENE_IS_LOADING";

    SceneProvider();

    ISceneManager& SceneManager() { return *sceneManager; }

    /// Loads the target, through the loading scene unless that is empty, with the relays as its callbacks.
    void LoadAsync(const std::string& targetSceneName, const std::string& loadingSceneName);
    /// Adds each listener to its own list unless it is there already; empty ones are skipped.
    void Register(const OnStart& onStart, const OnProgress& onProgress, const OnFinish& onFinish);
    void Unregister(const OnStart& onStart, const OnProgress& onProgress, const OnFinish& onFinish);

    // The relays: each calls its listeners first to last, and one added meanwhile is called in the same walk.
    void OnLoadingStart();
    void OnLoadingProgress(float progress);
    void OnLoadingFinish();

protected:
    void RegisterActions() override;

private:
    std::unique_ptr<ISceneManager> sceneManager;
    std::vector<OnStart> onStartListeners;
    std::vector<OnProgress> onProgressListeners;
    std::vector<OnFinish> onFinishListeners;
};
