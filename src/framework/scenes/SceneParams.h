#pragma once

#include <memory>
#include <string>

#include "core/scenes/ISceneParam.h"

class MissionInfo;

/// The base of the parameters the game's scenes are loaded with.
class GameSceneParam : public ISceneParam {
public:
    /// What a scene gets when nothing was stored for it: a fresh parameter for "Main" and "Playing", made anew on
    /// every call; none for other scenes.
    static std::shared_ptr<ISceneParam> GetSceneParamDebug(const std::string& sceneName);
};

/// How the menu scene opens: which screen, and for which weapon type or mission.
class MainSceneParam : public GameSceneParam {
public:
    static constexpr int STATE_MAIN = 1;
    static constexpr int STATE_MISSION = 2;
    static constexpr int STATE_POWERUPS = 3;
    static constexpr int STATE_UPGRADE = 4;
    static constexpr int STATE_VIP = 5;
    static constexpr int STATE_FESTIVAL = 6;

    int nextState = STATE_MAIN;
    /// 1 roduza, 2 assault, 3 pistol.
    int gunType = 1;
    std::shared_ptr<MissionInfo> missionInfo;
};

/// The mission that the playing scene plays.
class PlayingSceneParam : public GameSceneParam {
public:
    std::shared_ptr<MissionInfo> missionInfo;
};
