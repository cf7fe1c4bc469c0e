/*
 * Enters this folder's classes in the engine's type registry under fixed text names, then connects
 * the service hooks that people and cars use to reach the running game. Templates and scenes find
 * a class by that text, so this has to run before they look one up.
 */
#include "gameplay/npc/RegisterNpcTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/npc/CarController.h"
#include "gameplay/npc/CarSpawner.h"
#include "gameplay/npc/IkHelper.h"
#include "gameplay/npc/NavDebugView.h"
#include "gameplay/npc/NavRegions.h"
#include "gameplay/npc/PathOperator.h"

void RegisterNpcTypes() {
    // Each string is a lookup key of its own, separate from the C++ class name: a class may be
    // renamed freely, but changing its string breaks whatever still asks for the old one.
    engine::RegisterType<AbsSpawnItem>("AbsSpawnItem");
    engine::RegisterType<AbsSpawnStaticItem>("AbsSpawnStaticItem");
    engine::RegisterType<AbsManController>("AbsManController");
    engine::RegisterType<NormalManController>("NormalManController");
    engine::RegisterType<WrapperManController>("WrapperManController");
    engine::RegisterType<AbsCarController>("AbsCarController");
    engine::RegisterType<CarController>("CarController");
    engine::RegisterType<WrapperCarController>("WrapperCarController");
    engine::RegisterType<CarSpawner>("CarSpawner");
    engine::RegisterType<NavManagerProvider>("NavManagerProvider");
    engine::RegisterType<NavDispatcher>("NavDispatcher");
    engine::RegisterType<Agent>("Agent");
    engine::RegisterType<NormalAgent>("NormalAgent");
    engine::RegisterType<NavAgentDebugView>("NavAgentDebugView");
    engine::RegisterType<AbsOperator>("AbsOperator");
    engine::RegisterType<PathOperator>("PathOperator");
    engine::RegisterType<IkHelper>("IkHelper");
    engine::RegisterType<IkHumanHelper>("IkHumanHelper");
    WireNpcServices();
}
