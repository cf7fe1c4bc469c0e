/*
 * Registers the player's script types with the engine, each under a string equal to its class
 * name. The input types go first, then the spawn item bases, followed by curves, bullets, weapons,
 * HUD, controller, aiming and camera types. The skills are absent because they are plain shared
 * objects rather than engine scripts.
 */
#include "gameplay/player/RegisterPlayerTypes.h"

#include "engine/input/RegisterInputTypes.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/AimPosition.h"
#include "gameplay/player/AssaultRifle.h"
#include "gameplay/player/Bullet.h"
#include "gameplay/player/Curves.h"
#include "gameplay/player/FollowerCamera.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerZoom.h"
#include "gameplay/player/RoduzaRifle.h"
#include "gameplay/player/ThrowRecognizer.h"
#include "gameplay/player/Wanted.h"

void RegisterPlayerTypes() {
    // The bases these derive from, for callers that register the player alone; registering twice changes nothing.
    engine::RegisterInputTypes();
    // The template argument and the string are separate, so renaming a class means changing both
    // here.
    engine::RegisterType<AbsSpawnItem>("AbsSpawnItem");
    engine::RegisterType<AbsSpawnStaticItem>("AbsSpawnStaticItem");
    engine::RegisterType<RecoilCurve>("RecoilCurve");
    engine::RegisterType<AimCurve>("AimCurve");
    engine::RegisterType<Bullet>("Bullet");
    engine::RegisterType<BulletRecycle>("BulletRecycle");
    engine::RegisterType<Trajectory>("Trajectory");
    engine::RegisterType<BackgroundItem>("BackgroundItem");
    // The weapons run from base to derived. RoduzaRifle names AbsGunPlayer as its base in its own
    // Reflect and comes after it here; keep a new gun below the class it derives from.
    engine::RegisterType<AbsWeapon>("AbsWeapon");
    engine::RegisterType<AbsGun>("AbsGun");
    engine::RegisterType<AbsGunPlayer>("AbsGunPlayer");
    engine::RegisterType<RoduzaRifle>("RoduzaRifle");
    engine::RegisterType<AbsRepeatingGun>("AbsRepeatingGun");
    engine::RegisterType<AssaultRifle>("AssaultRifle");
    engine::RegisterType<Pistol>("Pistol");
    // FireTween comes before PlayerZoom, whose reflected `fireTween` field refers to it.
    engine::RegisterType<FireTween>("FireTween");
    engine::RegisterType<PlayerZoom>("PlayerZoom");
    engine::RegisterType<InputPlayerController>("InputPlayerController");
    engine::RegisterType<AimPosition>("AimPosition");
    engine::RegisterType<PlayerAimPosition>("PlayerAimPosition");
    engine::RegisterType<ForceAimPosition>("ForceAimPosition");
    engine::RegisterType<RandomAimPosition>("RandomAimPosition");
    engine::RegisterType<AimPositionOperator>("AimPositionOperator");
    engine::RegisterType<PlayerAimPositionManager>("PlayerAimPositionManager");
    engine::RegisterType<Wanted>("Wanted");
    engine::RegisterType<ThrowRecognizer>("ThrowRecognizer");
    engine::RegisterType<FollowerCamera>("FollowerCamera");
    engine::RegisterType<FollowerCameraTarget>("FollowerCameraTarget");
}
