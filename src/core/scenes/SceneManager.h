#pragma once

#include <memory>
#include <unordered_map>

#include "core/scenes/ISceneManager.h"
#include "core/singletons/Singleton.h"
#include "engine/scene/Routine.h"

/// The scene loader: loads a scene asynchronously, optionally through a loading scene, reports start, progress
/// and finish of the target's load, resets the time scale, and keeps the parameters that one scene hands to the
/// next. Its load routines run on the `Handler`, which survives the change of scene. The scene provider makes
/// its own instance.
class SceneManager : public Singleton<SceneManager>, public ISceneManager {
public:
    /// The game's scenes, in the order that `GetCurrentSceneId` counts them.
    static constexpr const char* kScenes[] = {"Loading", "Main", "Playing", "PlayingPvp"};

    std::shared_ptr<ISceneParam> GetSceneParam(const std::string& sceneName) const override;
    void SetSceneParam(const std::string& sceneName, std::shared_ptr<ISceneParam> param) override;
    bool IsLoading() const override { return !runningLoad.expired(); }
    int GetCurrentSceneId() const override;
    std::string GetCurrentSceneName() const override;
    std::string GetTargetSceneName() const override { return targetSceneName; }
    void LoadLevelAsync(const std::string& targetLevelName, const std::string& loadingLevelName, OnStart onStart,
                        OnProgress onProgress, OnFinish onFinish) override;

private:
    /// What a load's routines hold while it runs, its loading scene's and then its target's.
    using LoadToken = std::shared_ptr<const bool>;

    /// Loads one scene, holding the token until done; the target's load lets go of it once it has finished.
    engine::Routine LoadLevelAsyncC(std::string sceneName, OnStart onStart, OnProgress onProgress, OnFinish onFinish,
                                    LoadToken token);

    std::unordered_map<std::string, std::shared_ptr<ISceneParam>> sceneParams;
    /// The latest load, while its routines hold it. The manager outlives its games (the router keeps it for the
    /// process), so a load that ended with its game, its routines gone unfinished, must not read as running.
    std::weak_ptr<const bool> runningLoad;
    std::string targetSceneName;
};
