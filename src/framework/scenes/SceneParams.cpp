/*
 * Maps a scene name, matched exactly, to a default parameter that carries no mission.
 */
#include "framework/scenes/SceneParams.h"

std::shared_ptr<ISceneParam> GameSceneParam::GetSceneParamDebug(const std::string& sceneName) {
    if (sceneName == "Main") return std::make_shared<MainSceneParam>();
    if (sceneName == "Playing") return std::make_shared<PlayingSceneParam>();
    return nullptr;
}
