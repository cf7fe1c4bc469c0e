/*
 * Calls the register functions of the engine's and the game's folders one after another, engine
 * first. The order of the calls is the only logic here, and it matters because a class may derive
 * from one registered earlier.
 */
#include "app/RegisterAllTypes.h"

#include "core/RegisterCoreTypes.h"
#include "data/RegisterDataTypes.h"
#include "devtools/RegisterDevtoolTypes.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/audio/scene/RegisterAudioTypes.h"
#include "engine/input/RegisterInputTypes.h"
#include "engine/navigation/RegisterNavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "framework/RegisterFrameworkTypes.h"
#include "gameplay/npc/RegisterNpcTypes.h"
#include "gameplay/player/RegisterPlayerTypes.h"
#include "host/RegisterHostTypes.h"
#include "missions/RegisterMissionTypes.h"
#include "platform/RegisterPlatformTypes.h"
#include "screens/RegisterScreenTypes.h"
#include "ui/RegisterUiTypes.h"
#include "world/RegisterWorldTypes.h"

// The call for a new folder belongs after those of the folders it builds on and before those that
// build on it.
void RegisterAllTypes() {
    // Bases before the classes that derive from them: each folder only builds on those before it.
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterInputTypes();
    // The game's own types start here and can build on the engine types above.
    RegisterCoreTypes();
    RegisterFrameworkTypes();
    RegisterDataTypes();
    RegisterUiTypes();
    RegisterPlatformTypes();
    RegisterHostTypes();
    RegisterWorldTypes();
    RegisterNpcTypes();
    RegisterPlayerTypes();  // Shooting positions are spawned items.
    RegisterMissionTypes();
    RegisterScreenTypes();
    RegisterDevtoolTypes();
}
