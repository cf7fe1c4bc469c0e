#include "missions/RegisterMissionTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "missions/GameManager.h"
#include "missions/MissionWorld.h"
#include "missions/SpawnManager.h"
#include "missions/daily/DailyHooks.h"
#include "missions/timelines/AbsTimeline.h"
#include "missions/timelines/TimelineManager.h"
#include "missions/timelines/Timelines.h"
#include "missions/tutorials/AbsTutorial.h"
#include "missions/tutorials/RoduzaTutorial.h"

void RegisterMissionTypes() {
    engine::RegisterType<GameManager>("GameManager");
    engine::RegisterType<SpawnManager>("SpawnManager");
    engine::RegisterType<AbsTimeline>("AbsTimeline");
    engine::RegisterType<CallbackTimeline>("CallbackTimeline");
    engine::RegisterType<ComponentActiveTimeline>("ComponentActiveTimeline");
    engine::RegisterType<GameObjectActiveTimeline>("GameObjectActiveTimeline");
    engine::RegisterType<EffectTimeline>("EffectTimeline");
    engine::RegisterType<SoundTimeline>("SoundTimeline");
    engine::RegisterType<TimeScaleTimeline>("TimeScaleTimeline");
    engine::RegisterType<KeepPositionTimeline>("KeepPositionTimeline");
    engine::RegisterType<LookAtTimeline>("LookAtTimeline");
    engine::RegisterType<FovTimeline>("FovTimeline");
    engine::RegisterType<ShakeTimeline>("ShakeTimeline");
    engine::RegisterType<MoveToTimeline>("MoveToTimeline");
    engine::RegisterType<MoveToTofTimeline>("MoveToTofTimeline");
    engine::RegisterType<MoveToTotTimeline>("MoveToTotTimeline");
    engine::RegisterType<MoveToLocalTimeline>("MoveToLocalTimeline");
    engine::RegisterType<MoveToLocalOffsetTimeline>("MoveToLocalOffsetTimeline");
    engine::RegisterType<RandomMoveToLocalOffsetTimeline>("RandomMoveToLocalOffsetTimeline");
    engine::RegisterType<TimelineManager>("TimelineManager");
    engine::RegisterType<AbsTutorialManager>("AbsTutorialManager");
    engine::RegisterType<RoduzaTutorialManager>("RoduzaTutorialManager");
    // Not a class, but made once at start-up like them: the menus learn of the daily cycle and the festivals.
    InstallDailyHooks();
    WireMissionWorld();
}
