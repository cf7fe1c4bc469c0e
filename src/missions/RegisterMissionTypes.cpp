/*
 * Makes the mission classes known to the engine by name, then installs the hooks through which
 * other parts of the game reach the missions. It belongs at start-up, before a scene that uses
 * these types or a mission that relies on the hooks is loaded.
 */
#include "missions/RegisterMissionTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "missions/GameManager.h"
#include "missions/MissionBuilder.h"
#include "missions/MissionWorld.h"
#include "missions/SpawnManager.h"
#include "missions/daily/DailyHooks.h"
#include "missions/props/MissionProps.h"
#include "missions/props/Placement.h"
#include "missions/props/Soccer.h"
#include "missions/timelines/AbsTimeline.h"
#include "missions/timelines/TimelineManager.h"
#include "missions/timelines/Timelines.h"
#include "missions/tutorials/AbsTutorial.h"
#include "missions/tutorials/RoduzaTutorial.h"
#include "missions/tutorials/TutorialHooks.h"

// The string given with each type is its exact class name, so renaming a class means changing
// both.
void RegisterMissionTypes() {
    engine::RegisterType<GameManager>("GameManager");
    engine::RegisterType<SpawnManager>("SpawnManager");
    engine::RegisterType<MissionBuilder>("MissionBuilder");
    engine::RegisterType<MissionPoint>("MissionPoint");
    engine::RegisterType<MissionTerrain>("MissionTerrain");
    engine::RegisterType<TargetItem>("TargetItem");
    engine::RegisterType<TargetItemWithHead>("TargetItemWithHead");
    engine::RegisterType<RoadBlockItem>("RoadBlockItem");
    engine::RegisterType<Item>("Item");
    engine::RegisterType<ExplodeItem>("ExplodeItem");
    engine::RegisterType<EventTriggerItem>("EventTriggerItem");
    // SpawnManager::GetPositionItems picks these out of the spawned items by their positionGroup.
    engine::RegisterType<PositionItem>("PositionItem");
    engine::RegisterType<RandomTarget>("RandomTarget");
    // SpawnManager::IsLastTarget follows its targetItem, so that a hit on the wrapper counts for
    // the item behind it.
    engine::RegisterType<WrapperItem>("WrapperItem");
    engine::RegisterType<KeepRotationItem>("KeepRotationItem");
    // This type and ZRandomSortItem are held back by SpawnManager::WakeUp until the last spawn row
    // has been handled.
    engine::RegisterType<ZRandomCloneItem>("ZRandomCloneItem");
    engine::RegisterType<ZRandomSortItem>("ZRandomSortItem");
    engine::RegisterType<FollowerItem>("FollowerItem");
    engine::RegisterType<FollowerItem1>("FollowerItem1");
    // SpawnManager also adds this one in code, to path templates that hold only nodes.
    engine::RegisterType<WalkPathOperator>("WalkPathOperator");
    engine::RegisterType<EasterEgg>("EasterEgg");
    engine::RegisterType<EasterEggs>("EasterEggs");
    engine::RegisterType<AbsBall>("AbsBall");
    engine::RegisterType<Soccer>("Soccer");
    engine::RegisterType<SoccerMachine>("SoccerMachine");
    engine::RegisterType<SoccerTarget>("SoccerTarget");
    engine::RegisterType<Goal>("Goal");
    engine::RegisterType<SoccerBounds>("SoccerBounds");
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
    InstallTutorialHooks();
    // Fills the static hooks for loading the district, preparing the wanted photo and finding the
    // person behind a hit part. Until this has run, MissionServices::LoadDistrict reports the
    // district as loaded at once. The sound loop hooks are not set here, and without them PlayLoop
    // and StopLoop do nothing.
    WireMissionWorld();
}
