/*
 * Enters the core classes into the engine's type system, pairing each C++ class with a text name.
 * Nothing is registered when the program loads: it happens when `RegisterCoreTypes` is called, one
 * class after another in the order written. The compiler does not compare the text with the class,
 * so renaming a class leaves its registered name unchanged until the string is edited too.
 */
#include "core/RegisterCoreTypes.h"

#include "core/commands/Commander.h"
#include "core/components/SceneComponents.h"
#include "core/device/TierLoaders.h"
#include "core/handler/Handler.h"
#include "core/lightmap/Lightmap.h"
#include "core/ordered/OrderedComponentManager.h"
#include "core/pools/GameObjectRecycle.h"
#include "core/pools/ObjectPoolProvider.h"
#include "core/resolver/GameObjectPool.h"
#include "core/scenes/AbsSceneLoading.h"
#include "core/singletons/DontDestroyThis.h"
#include "core/threads/ThreadHandler.h"
#include "core/timers/TimeProvider.h"
#include "engine/scene/TypeBuilder.h"

void RegisterCoreTypes() {
    engine::RegisterType<DontDestroyThis>("DontDestroyThis");
    engine::RegisterType<Handler>("Handler");
    engine::RegisterType<AbsSceneLoading>("AbsSceneLoading");
    engine::RegisterType<TimeProvider>("TimeProvider");
    engine::RegisterType<GameObjectRecycle>("GameObjectRecycle");
    engine::RegisterType<ObjectPoolProvider>("ObjectPoolProvider");
    engine::RegisterType<LightmapDataWrapper>("LightmapDataWrapper");
    engine::RegisterType<LightmapInfo>("LightmapInfo");
    engine::RegisterType<AbsOrderedComponent>("AbsOrderedComponent");
    engine::RegisterType<OrderedComponentManager>("OrderedComponentManager");
    engine::RegisterType<GameObjectLoader>("GameObjectLoader");
    engine::RegisterType<ShaderWarmUp>("ShaderWarmUp");
    engine::RegisterType<ShaderLoader>("ShaderLoader");
    // `Execute` is pure virtual in this class, so no object of exactly this type can exist; the
    // entry describes a base for concrete update commands.
    engine::RegisterType<AbsUpdateCommand>("AbsUpdateCommand");
    engine::RegisterType<Commander>("Commander");
    engine::RegisterType<GameObjectPool>("GameObjectPool");
    engine::RegisterType<GameObjectPoolRegister>("GameObjectPoolRegister");
    engine::RegisterType<ThreadHandler>("ThreadHandler");
    engine::RegisterType<CameraFollow>("CameraFollow");
    engine::RegisterType<CameraSwitcher>("CameraSwitcher");
    engine::RegisterType<RenderCamera>("RenderCamera");
    engine::RegisterType<RendererResizer>("RendererResizer");
    // Stands ahead of `RendererActivator`, whose `Reflect` names it as base. `ScriptActivator` and
    // `ComponentActivator` name `engine::Script` instead, despite the similar names.
    engine::RegisterType<AbsComponentActivator>("AbsComponentActivator");
    engine::RegisterType<RendererActivator>("RendererActivator");
    engine::RegisterType<ScriptActivator>("ScriptActivator");
    engine::RegisterType<ComponentActivator>("ComponentActivator");
    engine::RegisterType<AutoActive>("AutoActive");
    engine::RegisterType<AutoSeparate>("AutoSeparate");
    engine::RegisterType<AnimationPlayer>("AnimationPlayer");
    // A nested class is written with a dot in its text name where C++ has `::`, and it comes
    // before the class that encloses it.
    engine::RegisterType<ComponentBinder::ComponentBindInfo>("ComponentBinder.ComponentBindInfo");
    engine::RegisterType<ComponentBinder>("ComponentBinder");
    // `AbsData` precedes `ValueData` and `ReferenceData`, which both reflect it as their base.
    engine::RegisterType<SceneData::AbsData>("SceneData.AbsData");
    engine::RegisterType<SceneData::ValueData>("SceneData.ValueData");
    engine::RegisterType<SceneData::ReferenceData>("SceneData.ReferenceData");
    engine::RegisterType<SceneData>("SceneData");
    engine::RegisterType<InterfaceWrapper>("InterfaceWrapper");
    engine::RegisterType<StringList>("StringList");
}
