/*
 * Carries one mission from loading to its result screen. GameInit loads the district, whose end
 * starts the spawner, whose end in turn enters GameStart and begins listening to the win and lose
 * triggers. A win, a loss or the timer running out passes one shared guard, stops the player and
 * queues the GameOver state with its screen. The manager also lends its callbacks to
 * PlayerServices while it lives and takes them back when destroyed.
 */
#include "missions/GameManager.h"

#include "core/Logger.h"
#include "core/R.h"
#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Controls.h"
#include "framework/PellamVantor.h"
#include "framework/events/GameEvents.h"
#include "framework/scenes/SceneParams.h"
#include "framework/startup/Global.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/PlayerZoom.h"
#include "gameplay/player/RoduzaRifle.h"
#include "missions/MissionBuilder.h"
#include "missions/MissionServices.h"
#include "missions/SpawnManager.h"
#include "missions/timelines/TimelineManager.h"
#include "missions/tutorials/RoduzaTutorial.h"
#include "ui/manager/WidgetManager.h"
#include "ui/mask/BlackUIMask.h"

#include <cmath>

namespace {

engine::Ref<GameManager> sInstance;

using Trigger = GameContextBoolExpression::Trigger;

// Does nothing when there is no widget manager.
void SetUiLocked(bool locked) {
    if (WidgetManager* ui = WidgetManager::TryInstance()) ui->SetLocked(locked);
}

// Null `messages` become an empty value, so the route gets two arguments in either case.
void OpenScreen(const std::string& key, const Args* messages) {
    PellamVantor::Instance().Router().Route("ACTION_UI_NEXT",
                                            {key, messages ? engine::Value(*messages) : engine::Value()});
}

bool SoundOn() {
    return GameContext::Instance().setting_sound();
}

}  // namespace

MissionServices& MissionServices::Get() {
    // Built on the first call and shared by all callers from then on.
    static MissionServices services;
    return services;
}

// Tries the remembered manager, then the named object in the scene, then makes the object. The
// component is added if the object lacks it.
GameManager& GameManager::Instance() {
    if (GameManager* live = sInstance.TryGet()) return *live;
    engine::GameObject* object = engine::SceneRuntime::Get().Find(R::GameObject::_GameManager);
    if (!object) object = engine::GameObject::Create(R::GameObject::_GameManager).Get();
    GameManager* manager = object->GetComponent<GameManager>();
    if (!manager) manager = object->AddComponent<GameManager>();
    sInstance = engine::Ref<GameManager>(manager);
    return *manager;
}

GameManager* GameManager::TryInstance() {
    return sInstance.TryGet();
}

void GameManager::OnCreate() {
    // A second manager removes its own object and returns before it wires anything. OnDestroyed
    // makes the same comparison, so the duplicate's end leaves the live one's wiring in place.
    if (GameManager* live = sInstance.TryGet(); live && live != this) {
        engine::SceneRuntime::Get().Destroy(GetGameObject());
        return;
    }
    // Set before the base class runs, so that code reached from there finds this manager through
    // Instance.
    sInstance = engine::Ref<GameManager>(this);
    AbsFSMController::OnCreate();
    timer = PellamVantor::Instance().GetTimer(kTimerKey);
    // OnDestroyed removes the listener by building the same pair of object and method again, so
    // the two must stay alike.
    if (timer) timer->AddListener(TimeProvider::Timer::OnTimerEvent(this, &GameManager::OnTimerEvent));
    setting_blood = GameContext::Instance().setting_blood();
    WirePlayer();
}

void GameManager::WirePlayer() {
    PlayerServices& player = PlayerServices::Get();
    // The nervous callback holds this reference and looks it up when called, so it does nothing
    // once the manager is gone. The other three use nothing of the manager.
    const engine::Ref<GameManager> self(this);
    player.playBulletCamera = [](engine::Vec3 from, engine::Quat rotation, engine::Vec3 to, engine::Vec3 hitPoint,
                                 engine::Camera* camera, std::function<void()> onHit) {
        return TimelineManager::Instance().PlayBulletCamera(from, rotation, to, hitPoint, camera, std::move(onHit));
    };
    player.isLastTarget = [](AbsItem* item) {
        SpawnManager* spawner = SpawnManager::TryInstance();
        // Without a spawner no item counts as the last target.
        return spawner && spawner->IsLastTarget(item);
    };
    player.spawnTag = [](AbsItem* item) {
        // An item that was not spawned, or has no spawn row, gets an empty tag.
        auto* spawned = dynamic_cast<AbsSpawnItem*>(item);
        return spawned && spawned->spawnInfo ? spawned->spawnInfo->tag : std::string();
    };
    player.nervous = [self] {
        if (GameManager* live = self.TryGet()) live->Nervous();
    };
}

void GameManager::WriteTimeUsed() {
    // The fraction is cut off: 12.9 is written as 12.
    if (timer) GameContext::Instance().og_time_used(static_cast<int>(std::trunc(timer->CurrentTime())));
}

void GameManager::OnFrame() {
    WriteTimeUsed();
}

void GameManager::OnTimerEvent(TimeProvider::Timer::TimerEvent event) {
    using Event = TimeProvider::Timer::TimerEvent;
    if (event == Event::OnTimeUp) {
        // The empty key is what makes OnLose show the dead glass and hold back the hiding of the
        // play screen.
        OnLose("", {});
    } else if (event == Event::OnUpdate) {
        WriteTimeUsed();
    }
}

// The work of a state is done at once on entry, and the routine ends without yielding. Pause and
// continue need nothing here.
engine::Routine GameManager::StateEnter(State& state) {
    switch (state.enumValue) {
        case GameState::GameInit: GameInit(); break;
        case GameState::GameStart: GameStart(); break;
        case GameState::GameOver: GameOver(); break;
        case GameState::GamePause:
        case GameState::GameContinue: break;
    }
    co_return;
}

void GameManager::GameInit() {
    if (BlackUIMask* mask = BlackUIMask::TryInstance()) mask->ShowFakeLoading();
    playingSceneParam = Global::GetSceneParam<PlayingSceneParam>("Playing");
    // A scene built by hand for one mission plays that mission.
    if (MissionBuilder* builder = MissionBuilder::TryInstance(); builder && builder->isEditor) {
        // If the data has no mission under that id, the one passed to the scene stays.
        if (auto built = GameData::Instance().GetMissionInfo(builder->missionId))
            playingSceneParam->missionInfo = built;
    }
    const std::shared_ptr<MissionInfo> mission = playingSceneParam->missionInfo;
    if (!mission) {
        // Nothing to play: back to the menu rather than a loading cover that never lifts.
        Logger::E("The scene Playing was entered without a mission; returning to Main");
        // The normal unlocking comes from Release, which this path does not reach.
        SetUiLocked(false);
        PellamVantor::Instance().SceneLoadAsync("Main", "Loading", std::make_shared<MainSceneParam>());
        return;
    }
    SpawnManager& spawner = SpawnManager::Instance();
    // Rows already given to the spawner are kept; the mission's own are fetched only when there
    // are none.
    if (spawner.spawnInfos.empty()) spawner.spawnInfos = GameData::Instance().GetSpawnInfos(mission->ID);
    spawnPending = true;
    spawner.onLoaded = [this] { OnSpawnLoaded(); };
    // Set before the load starts, so that a loader which calls back at once is still heard.
    districtPending = true;
    // The load may end after this manager has been destroyed, so the callback looks it up first.
    const engine::Ref<GameManager> self(this);
    MissionServices::Get().LoadDistrict(mission, [self] {
        if (GameManager* live = self.TryGet()) live->OnDistrictLoaded();
    });
}

void GameManager::OnDistrictLoaded() {
    // A repeated callback is ignored, so one GameInit starts the spawner once. Spawning waits for
    // the district, which is why Init is called here and not in GameInit.
    if (!districtPending) return;
    districtPending = false;
    SpawnManager::Instance().Init();
    if (WidgetManager* ui = WidgetManager::TryInstance()) {
        ui->SetProgress(WidgetManager::sPlayingProgress + WidgetManager::sSceneProgress, false);
    }
}

void GameManager::OnSpawnLoaded() {
    // Like the district's flag, this lets a load's end count once, so the triggers are not
    // listened to twice.
    if (!spawnPending) return;
    spawnPending = false;
    SpawnManager::Instance().onLoaded = nullptr;
    if (!playerController) playerController = InputPlayerController::Current();
    if (playerController) playerController->Init();
    // Reset before the triggers are listened to, so that values left by an earlier mission cannot
    // end this one.
    GameContext::Instance().OgReset();
    ChangeState(GameState::GameStart);
    const std::shared_ptr<MissionInfo>& mission = playingSceneParam->missionInfo;
    // Listening starts only after everything is spawned, so that loading cannot win or lose the
    // mission. StopListening must use the same expressions and methods.
    GameContextBoolExpression::Get(mission->win_trigger).StartListening(Trigger(this, &GameManager::OnWin));
    GameContextBoolExpression::Get(mission->lose_trigger).StartListening(Trigger(this, &GameManager::OnLose));
}

void GameManager::GameStart() {
    if (SoundOn()) MissionServices::Get().PlayLoop(kCityLoop);
    Handler& handler = Handler::Instance();
    // Started and then paused below, so the timer is ready but the time under the loading cover
    // does not count. Release lets it run.
    if (timer) timer->Start(kTimerTarget);
    handler.HandleDelay(Handler::Action::Owned(this, [this] { Release(); }), kReleaseDelay, true);
    if (timer) timer->Pause();
    GameContext::Instance().OgReset();
    SpawnManager& spawner = SpawnManager::Instance();
    const std::shared_ptr<SpawnInfo> wantedRow = GameData::Instance().GetWantedInfo(spawner.spawnInfos);
    const std::shared_ptr<MissionInfo>& mission = playingSceneParam->missionInfo;
    const int type = mission->type;
    const bool introType =
        type == MissionInfo::TYPE_RODUZA || type == MissionInfo::TYPE_BLACKOPS || type == MissionInfo::TYPE_EVENT;
    // These missions go without an intro, and Release is already queued for them. The id test
    // looks for the text anywhere, so an id with MissionInfo_012 in it is passed over too.
    if (!introType || !wantedRow || wantedRow->ID.find("MissionInfo_01") != std::string::npos) return;
    ShowWantedIntro(wantedRow);
}

void GameManager::Release() {
    SetUiLocked(false);
    if (BlackUIMask* mask = BlackUIMask::TryInstance()) mask->HideFakeLoading();
    // The counterpart of the pause in GameStart: the mission's time begins as the cover lifts.
    if (timer) timer->Continue();
    if (WidgetManager* ui = WidgetManager::TryInstance()) ui->SetProgress(1, false);
}

void GameManager::ShowWantedIntro(const std::shared_ptr<SpawnInfo>& wantedRow) {
    const auto& prepare = MissionServices::Get().prepareWanted;
    // The service returns the function that will show the photo. With no service, or nothing to
    // show, the UI is left as it is.
    wanted = prepare ? prepare(wantedRow) : nullptr;
    if (!wanted) return;
    SetUiLocked(true);
    Handler::Instance().HandleDelay(Handler::Action::Owned(this,
                                                           [this] {
                                                               // Tested again, since the member may have been
                                                               // emptied during the delay.
                                                               if (wanted) wanted();
                                                           }),
                                    kIntroDelay, true);
}

// Both ends, GameOver and OnDestroyed come here, so it can run several times for one mission. With
// no mission set there is nothing to remove.
void GameManager::StopListening() {
    if (!playingSceneParam || !playingSceneParam->missionInfo) return;
    const std::shared_ptr<MissionInfo>& mission = playingSceneParam->missionInfo;
    GameContextBoolExpression::Get(mission->win_trigger).StopListening(Trigger(this, &GameManager::OnWin));
    GameContextBoolExpression::Get(mission->lose_trigger).StopListening(Trigger(this, &GameManager::OnLose));
}

void GameManager::GameOver() {
    if (RoduzaTutorialManager* tutorials = RoduzaTutorialManager::TryInstance()) tutorials->Hide();
    StopListening();
}

void GameManager::Nervous() {
    const MissionServices& services = MissionServices::Get();
    // The first call stops the city loop, so later calls return here and the nervous loop is not
    // started over.
    if (!services.LoopPlaying(kCityLoop) || !SoundOn()) return;
    services.StopLoop(kCityLoop);
    services.PlayLoop(kNervousLoop);
}

// Either loop may be playing, depending on whether Nervous has run, so both are stopped.
void GameManager::StopBgm() {
    const MissionServices& services = MissionServices::Get();
    services.StopLoop(kCityLoop);
    services.StopLoop(kNervousLoop);
}

// The first end is accepted at once, and a later one only after more than kGuard real seconds.
// This keeps a win and a loss in the same moments from both opening a screen. Real time is used
// because OnWin slows game time.
bool GameManager::EndAllowed() const {
    return !gameOverAccepted || engine::Time::RealTime() - lastGameOverTime > kGuard;
}

void GameManager::MarkEnd() {
    gameOverAccepted = true;
    lastGameOverTime = engine::Time::RealTime();
}

void GameManager::OnWin(const std::string&, const Messages&) {
    // Comes before the guard, so the music stops even for an end that is refused.
    StopBgm();
    if (!EndAllowed()) return;
    if (BlackUIMask* mask = BlackUIMask::TryInstance()) mask->ShowBlackTopBottom();
    if (PlayerZoom* zoom = PlayerZoom::TryInstance()) {
        if (engine::Slider* slider = zoom->slider.TryGet()) slider->SetValue(0);
    }
    // The change to Idle is asked for before StopPlayer, which then deals with a shot in progress
    // and with changes still waiting.
    if (playerController) playerController->ChangeState(PlayerState::Idle);
    // Marked before the event below is posted, so that another end raised by what follows is
    // refused.
    MarkEnd();
    StopListening();
    StopPlayer();
    PellamVantor::Instance().EventPost(HidePlayingEvent{});
    SetUiLocked(true);
    Handler& handler = Handler::Instance();
    // Runs alongside the delayed steps below, whose delays start now and not after the slow
    // motion.
    handler.StartCoroutineCustom(WaitForSlowTime());
    handler.HandleDelay(Handler::Action::Owned(this,
                                               [this] {
                                                   // The unlock and the GameOver state come first, so
                                                   // the result screen opens over a mission that has
                                                   // already ended.
                                                   SetUiLocked(false);
                                                   ChangeState(GameState::GameOver);
                                                   Win();
                                               }),
                        kWinScreenDelay, true);
    // Uses nothing of the manager, so it is not bound to it. The sound setting is read when the
    // second has passed, and one of two clips is picked with about even chances.
    handler.HandleDelay(Handler::Action([] {
                            if (!SoundOn()) return;
                            PlayerServices::Get().PlaySound(
                                engine::Random::Value01() > 0.5f ? "mission_complete_01" : "mission_complete_02",
                                false);
                        }),
                        1, true);
}

void GameManager::OnLose(const std::string& key, const Messages&) {
    StopBgm();
    if (!EndAllowed()) return;
    PlayerZoom* zoom = PlayerZoom::TryInstance();
    if (zoom) {
        if (engine::Slider* slider = zoom->slider.TryGet()) slider->SetValue(0);
    }
    if (playerController) playerController->ChangeState(PlayerState::Idle);
    MarkEnd();
    StopListening();
    StopPlayer();
    SetUiLocked(true);
    Handler& handler = Handler::Instance();
    // An empty key, as the timer sends, shows the dead glass and leaves the play screen up for
    // half a second so that the glass is seen with it. With a key the play screen hides at once.
    if (key.empty()) {
        if (zoom) {
            if (engine::GameObject* glass = zoom->deadglass.TryGet()) glass->SetActive(true);
        }
        handler.HandleDelay(Handler::Action([] { PellamVantor::Instance().EventPost(HidePlayingEvent{}); }), 0.5f,
                            true);
    } else {
        PellamVantor::Instance().EventPost(HidePlayingEvent{});
    }
    // The same steps as after a win, with the loss's own delay. A loss has no slow motion and no
    // black bars.
    handler.HandleDelay(Handler::Action::Owned(this,
                                               [this] {
                                                   SetUiLocked(false);
                                                   ChangeState(GameState::GameOver);
                                                   Lose();
                                               }),
                        kLoseScreenDelay, true);
}

void GameManager::StopPlayer() {
    InputPlayerController* player = playerController;
    if (!player || !player->fsmMachine) return;
    AbsGun* gun = player->gun.TryGet();
    // A shot in progress is broken off through LastState unless the gun is a RoduzaRifle. In other
    // cases the current state may finish, and just the waiting changes are dropped. With no gun
    // the cast gives null, which counts as not a RoduzaRifle.
    if (player->CurrentState() == PlayerState::Fire && !dynamic_cast<RoduzaRifle*>(gun)) {
        player->LastState();
    } else {
        player->fsmMachine->waitForChangeStates.clear();
    }
}

engine::Routine GameManager::WaitForSlowTime() {
    const float started = engine::Time::RealTime();
    // Measured in real time: counted in game time at a scale of 0.1, the wait would last ten times
    // as long.
    while (engine::Time::RealTime() - started < kSlowMotion) {
        // Set again on each frame, so that other code changing the scale meanwhile does not end
        // the slow motion early.
        engine::Time::SetTimeScale(0.1f);
        co_yield nullptr;
    }
    engine::Time::SetTimeScale(1);
}

void GameManager::Win() {
    if (SoundOn()) PlayerServices::Get().PlaySound("win", false);
    GameData::Instance().ClearRandomCharacterInfos();
    // The win screen receives one argument, true; the lose screen gets none.
    const Args grant{true};
    OpenScreen("WinState", &grant);
}

void GameManager::Lose() {
    if (SoundOn()) PlayerServices::Get().PlaySound("lose", false);
    GameData::Instance().ClearRandomCharacterInfos();
    // A lesson cut short by the loss ends here; it starts again from its first step next time.
    const std::shared_ptr<MissionInfo> mission = playingSceneParam ? playingSceneParam->missionInfo : nullptr;
    RoduzaTutorialManager* tutorials = RoduzaTutorialManager::TryInstance();
    // The added comma keeps a short id from matching the start of a longer one: "7," is not found
    // in "71,". It also means that each id in the list, the last included, must be followed by a
    // comma.
    if (mission && tutorials && std::string(kLessonMissions).find(mission->ID + ",") != std::string::npos) {
        tutorials->StopTutorial();
    }
    OpenScreen("LoseState", nullptr);
}

void GameManager::OnDestroyed() {
    // A duplicate that OnCreate turned away must not clear the callbacks of the live manager.
    if (sInstance.TryGet() != this) return;
    PlayerServices& player = PlayerServices::Get();
    player.playBulletCamera = nullptr;
    player.isLastTarget = nullptr;
    player.spawnTag = nullptr;
    player.nervous = nullptr;
    // The triggers point at this object, so they are removed before it is gone.
    StopListening();
    // The timer was fetched by key and can outlast this manager. It is stopped and the listener
    // removed, or it would go on calling an object that no longer exists.
    if (timer) {
        timer->Stop();
        timer->currentTime = -1;
        timer->RemoveListener(TimeProvider::Timer::OnTimerEvent(this, &GameManager::OnTimerEvent));
    }
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& type) {
    type.Base<AbsController>();
}
