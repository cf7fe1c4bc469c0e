#pragma once

#include <memory>
#include <string>

#include "core/scenes/ISceneParam.h"
#include "engine/base/Delegate.h"

/// What the scene provider needs of a scene loader.
class ISceneManager {
public:
    using OnStart = engine::Delegate<void()>;
    using OnProgress = engine::Delegate<void(float)>;
    using OnFinish = engine::Delegate<void()>;

    virtual ~ISceneManager() = default;
    /// The parameter stored for a scene, or none.
    virtual std::shared_ptr<ISceneParam> GetSceneParam(const std::string& sceneName) const = 0;
    /// Stores or replaces a scene's parameter; none is stored as none.
    virtual void SetSceneParam(const std::string& sceneName, std::shared_ptr<ISceneParam> param) = 0;
    virtual bool IsLoading() const = 0;
    /// The current scene's place among the game's scenes, or -1 for another scene.
    virtual int GetCurrentSceneId() const = 0;
    virtual std::string GetCurrentSceneName() const = 0;
    /// The target of the latest load, never its loading scene; empty before the first load.
    virtual std::string GetTargetSceneName() const = 0;
    /// Loads `targetLevelName`, through `loadingLevelName` first unless that is empty, and returns at once.
    /// The callbacks hear only the target's load; any of them may be empty.
    virtual void LoadLevelAsync(const std::string& targetLevelName, const std::string& loadingLevelName,
                                OnStart onStart, OnProgress onProgress, OnFinish onFinish) = 0;
};
