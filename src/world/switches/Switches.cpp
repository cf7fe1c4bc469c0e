/*
 * Small scene behaviours that need no caller beyond the engine's own events: hiding an object by
 * device tier, alternating two groups, turning, random toggling and a single push. The timed ones
 * run as named routines and look their targets up again at each step, so a target that disappears
 * is skipped rather than ending the loop.
 */
#include "world/switches/Switches.h"

#include "core/device/SysInfoManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

void GameObjectActive::Reflect(TypeBuilder<GameObjectActive>& type) {
    type.Base<Script>();
}

void GameObjectActive::OnCreate() {
    // Mid and Low devices both lose the object, along with its children.
    if (!SysInfoManager::IsSysLevelHigh()) GetGameObject()->SetActiveRecursively(false);
}

void GameObjectSwitcher::Reflect(TypeBuilder<GameObjectSwitcher>& type) {
    type.Base<Script>()
        .Field("group1", &GameObjectSwitcher::group1)
        .Field("group2", &GameObjectSwitcher::group2)
        .Field("time", &GameObjectSwitcher::time)
        .Field("state", &GameObjectSwitcher::state);
}

void GameObjectSwitcher::OnActivated() {
    StopRoutine("SwitchC");
    StartRoutine(SwitchC(), "SwitchC");
}

void GameObjectSwitcher::OnDeactivated() {
    StopRoutine("SwitchC");
}

// `state` true shows group 1 and hides group 2. It starts as false by default, so group 2 is shown
// first. It flips before the wait, so a restart goes on with the other group.
Routine GameObjectSwitcher::SwitchC() {
    while (IsActiveAndEnabled()) {
        for (const Ref<GameObject>& object : group1) {
            if (GameObject* o = object.TryGet()) o->SetActiveRecursively(state);
        }
        for (const Ref<GameObject>& object : group2) {
            if (GameObject* o = object.TryGet()) o->SetActiveRecursively(!state);
        }
        state = !state;
        co_yield WaitSeconds{time};
    }
}

void GameObjectRotater::Reflect(TypeBuilder<GameObjectRotater>& type) {
    type.Base<Script>()
        .Field("targetTrans", &GameObjectRotater::targetTrans)
        .Field("velocity", &GameObjectRotater::velocity)
        .Field("realTime", &GameObjectRotater::realTime);
}

void GameObjectRotater::OnStart() {
    if (!targetTrans) targetTrans = Ref<Transform>(GetGameObject()->GetTransform());
}

void GameObjectRotater::OnFrame() {
    // Scaling by the frame's time makes the speed independent of the frame rate: 90 degrees a
    // second over a 0.02 second frame turns 1.8 degrees. With `realTime` the turning ignores the
    // game's time scale.
    if (Transform* target = targetTrans.TryGet())
        target->Rotate(velocity * (realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()));
}

void RandomEnable::Reflect(TypeBuilder<RandomEnable>& type) {
    type.Base<Script>().Field("toggledComponent", &RandomEnable::toggledComponent);
}

void RandomEnable::OnStart() {
    StartRoutine(RandomC(), "RandomC");
}

Routine RandomEnable::RandomC() {
    while (true) {
        if (Component* c = toggledComponent.TryGet()) c->SetEnabled(true);
        // Each wait is drawn anew, so the on and off periods differ in length.
        co_yield WaitSeconds{Random::Range(3.0f, 5.0f)};
        if (Component* c = toggledComponent.TryGet()) c->SetEnabled(false);
        co_yield WaitSeconds{Random::Range(3.0f, 5.0f)};
    }
}

void RandomForce::Reflect(TypeBuilder<RandomForce>& type) {
    type.Base<Script>().Field("force", &RandomForce::force).Field("targetTrans", &RandomForce::targetTrans);
}

void RandomForce::OnStart() {
    Transform* target = targetTrans.TryGet();
    if (!target) return;
    // The body may sit on a child of the target, but the push acts at the target's position; away
    // from the centre of mass it also sets the body spinning.
    if (Rigidbody* body = target->GetGameObject()->GetComponentInChildren<Rigidbody>())
        body->AddForceAtPosition(force, target->GetPosition(), Rigidbody::ForceMode::Impulse);
}
