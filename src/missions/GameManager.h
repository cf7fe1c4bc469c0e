#pragma once

#include <memory>
#include <string>

#include "core/timers/TimeProvider.h"
#include "core/types/EnumValues.h"
#include "framework/fsm/AbsFSMController.h"

class InputPlayerController;
class PlayingSceneParam;
class SpawnInfo;

enum class GameState { GameInit = 0, GameStart = 1, GamePause = 2, GameContinue = 3, GameOver = 4 };

template <>
struct EnumValues<GameState> {
    static constexpr GameState values[] = {GameState::GameInit, GameState::GameStart, GameState::GamePause,
                                           GameState::GameContinue, GameState::GameOver};
};

/// The mission controller of the scene "Playing": it takes the mission from the scene's parameter, has the
/// district and the spawn rows loaded, sets the player up, runs the mission clock "Game" and listens to the
/// mission's win and lose conditions, then plays the end. Other parts reach the player, the parameter and the
/// blood setting through `Instance()`.
class GameManager : public AbsFSMController<GameState> {
public:
    using State = AbsFSMController<GameState>::ControllerFSMState;
    using Messages = std::vector<engine::Value>;

    static constexpr const char* kTimerKey = "Game";
    static constexpr float kTimerTarget = 3000;
    static constexpr float kReleaseDelay = 1;
    static constexpr float kIntroDelay = 1.2f;
    static constexpr float kGuard = 7;
    static constexpr float kSlowMotion = 5;
    static constexpr float kWinScreenDelay = 5;
    static constexpr float kLoseScreenDelay = 1;
    /// The ambience loops of the city and of a mission that has turned tense.
    static constexpr const char* kCityLoop = "city";
    static constexpr const char* kNervousLoop = "nervous";
    /// The missions whose lesson a loss stops.
    static constexpr const char* kLessonMissions = "MissionInfo_01,MissionInfo_02,MissionInfo_add01,";

    std::shared_ptr<TimeProvider::Timer> timer;
    InputPlayerController* playerController = nullptr;
    std::shared_ptr<PlayingSceneParam> playingSceneParam;
    /// Shows the wanted photo, once the intro has made it; none without an intro.
    std::function<void()> wanted;
    bool setting_blood = true;
    /// When the last win or loss was accepted, in real time.
    float lastGameOverTime = 0;
    /// Whether one has been accepted yet: the guard counts from there.
    bool gameOverAccepted = false;

    /// The live controller, found on or added to "_GameManager".
    static GameManager& Instance();
    static GameManager* TryInstance();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;
    engine::Routine StateEnter(State& state) override;

    void OnWin(const std::string& key, const Messages& messages);
    void OnLose(const std::string& key, const Messages& messages);
    /// The city ambience gives way to the nervous loop, once a mission.
    void Nervous();
    void StopBgm();
    void StopPlayer();
    engine::Routine WaitForSlowTime();
    void Win();
    void Lose();
    void OnTimerEvent(TimeProvider::Timer::TimerEvent event);

    static void Reflect(engine::TypeBuilder<GameManager>& type);

private:
    void GameInit();
    void GameStart();
    void GameOver();
    void OnDistrictLoaded();
    void OnSpawnLoaded();
    void Release();
    void ShowWantedIntro(const std::shared_ptr<SpawnInfo>& wantedRow);
    void StopListening();
    /// Whether an end may run now: none has been accepted yet, or the last one lies more than 7 s back.
    bool EndAllowed() const;
    void MarkEnd();
    void WriteTimeUsed();
    /// Hands the player's gun the bullet camera, the last-target test and the ambience.
    void WirePlayer();

    bool districtPending = false;
    bool spawnPending = false;
};
