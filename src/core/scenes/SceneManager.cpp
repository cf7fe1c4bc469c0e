#include "core/scenes/SceneManager.h"

#include <exception>
#include <string>

#include "core/handler/Handler.h"
#include "core/logging/LogShim.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"

namespace {

/// Calls a listener of the load; an error it raises is logged and the load goes on.
template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        LogShim::E(std::string("scene load ") + what + " failed: " + error.what());
    }
}

}  // namespace

std::shared_ptr<ISceneParam> SceneManager::GetSceneParam(const std::string& sceneName) const {
    const auto it = sceneParams.find(sceneName);
    return it == sceneParams.end() ? nullptr : it->second;
}

void SceneManager::SetSceneParam(const std::string& sceneName, std::shared_ptr<ISceneParam> param) {
    sceneParams[sceneName] = std::move(param);
}

int SceneManager::GetCurrentSceneId() const {
    const std::string current = GetCurrentSceneName();
    for (int i = 0; i < int(std::size(kScenes)); ++i) {
        if (current == kScenes[i]) return i;
    }
    return -1;
}

std::string SceneManager::GetCurrentSceneName() const {
    return engine::SceneRuntime::Get().GetActiveScene().GetName();
}

void SceneManager::LoadLevelAsync(const std::string& targetLevelName, const std::string& loadingLevelName,
                                  OnStart onStart, OnProgress onProgress, OnFinish onFinish) {
    engine::Time::SetTimeScale(1);
    targetSceneName = targetLevelName;
    const auto token = std::make_shared<const bool>(true);
    runningLoad = token;
    Handler& handler = Handler::Instance();
    if (loadingLevelName.empty()) {
        handler.StartRoutine(LoadLevelAsyncC(targetLevelName, onStart, onProgress, onFinish, token));
        return;
    }
    // The loading scene first, unreported; the target's load begins in the frame in which it has finished, and
    // the load runs on between the two.
    const OnFinish thenTarget = [this, targetLevelName, onStart, onProgress, onFinish, token] {
        Handler::Instance().StartRoutine(LoadLevelAsyncC(targetLevelName, onStart, onProgress, onFinish, token));
    };
    handler.StartRoutine(LoadLevelAsyncC(loadingLevelName, nullptr, nullptr, thenTarget, nullptr));
}

// The token goes by value: the routine holds the load for as long as it lives.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
engine::Routine SceneManager::LoadLevelAsyncC(std::string sceneName, OnStart onStart, OnProgress onProgress,
                                              OnFinish onFinish, LoadToken token) {
    if (onStart) Guarded("start", [&] { onStart(); });
    co_yield nullptr;
    engine::SceneRuntime& runtime = engine::SceneRuntime::Get();
    const auto load = runtime.LoadSceneAsync(sceneName);
    while (!load->IsDone() || runtime.IsLoadingScene()) {
        if (onProgress) Guarded("progress", [&] { onProgress(load->Progress()); });
        co_yield nullptr;
    }
    if (onFinish) Guarded("finish", [&] { onFinish(); });
    token.reset();
}
