/*
 * Keeps the positions the player can aim from and moves the player between them. Positions
 * register with PlayerAimPositionManager when created; forced and random ones also make themselves
 * current, and AimPositionOperator glides the player to a named one over time. The manager's
 * current position is the shared state: it is changed first, and UpdateAimPosition then has the
 * player take it up.
 */
#include "gameplay/player/AimPosition.h"

#include "data/records/SpawnInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/player/InputPlayerController.h"

void AimPosition::Reflect(engine::TypeBuilder<AimPosition>& type) {
    type.Base<AbsSpawnStaticItem>()
        .Field("xRotationLimit", &AimPosition::xRotationLimit, SpawnInfo::MoreAttribute{})
        .Field("yRotationLimit", &AimPosition::yRotationLimit, SpawnInfo::MoreAttribute{})
        .Field("defaultLocalEulers", &AimPosition::defaultLocalEulers, SpawnInfo::MoreAttribute{});
}

void PlayerAimPosition::OnCreate() {
    AimPosition::OnCreate();
    PlayerAimPositionManager::Instance().Register(this);
}

void PlayerAimPosition::Reflect(engine::TypeBuilder<PlayerAimPosition>& type) {
    type.Base<AimPosition>();
}

void ForceAimPosition::OnCreate() {
    // Registration has to come first, because ChangeAimPosition finds only positions that are
    // already in the manager's list.
    PlayerAimPosition::OnCreate();
    PlayerAimPositionManager::Instance().ChangeAimPosition(SpawnId());
}

// The choice was made in OnCreate; this passes it to the player, if there is one by now.
void ForceAimPosition::OnStart() {
    if (InputPlayerController* player = InputPlayerController::Current()) player->UpdateAimPosition();
}

void ForceAimPosition::Reflect(engine::TypeBuilder<ForceAimPosition>& type) {
    type.Base<PlayerAimPosition>();
}

// Becomes current when its clone is woken, not on creation, so an unwoken candidate is registered
// without taking the player.
void RandomAimPosition::WakeUpClone() {
    PlayerAimPosition::WakeUpClone();
    PlayerAimPositionManager::Instance().ChangeAimPosition(SpawnId());
    if (InputPlayerController* player = InputPlayerController::Current()) player->UpdateAimPosition();
}

void RandomAimPosition::Reflect(engine::TypeBuilder<RandomAimPosition>& type) {
    type.Base<PlayerAimPosition>();
}

void AimPositionOperator::WakeUp() {
    engine::LogDebug("WakeUp:" + SpawnId());
    AbsSpawnStaticItem::WakeUp();
    // An operator with no next position wakes like any other item and moves nobody.
    if (!nextPositionId.empty()) StartRoutine(ChangeAimPositionC(), "ChangeAimPositionC");
}

// Takes control from the player, glides from the current position to the next and gives control
// back. References are held across the yields because objects may be destroyed between frames.
engine::Routine AimPositionOperator::ChangeAimPositionC() {
    engine::LogDebug(SpawnId());
    PlayerAimPositionManager& manager = PlayerAimPositionManager::Instance();
    const engine::Ref<InputPlayerController> player(InputPlayerController::Current());
    PlayerAimPosition* next = manager.GetAimPosition(nextPositionId);
    // A row that names no position leaves the player where it stands, and in charge.
    if (!player || !next) co_return;
    player->SetEnabled(false);
    // With no current position the target becomes current, so there is a start point to read;
    // start and end are then the same place.
    if (!manager.GetCurrentAimPosition()) manager.ChangeAimPosition(nextPositionId);
    const engine::Ref<PlayerAimPosition> current(manager.GetCurrentAimPosition());
    const engine::Ref<PlayerAimPosition> target(next);
    engine::Transform* body = player->GetTransform();
    body->SetParent(next->GetTransform(), true);
    co_yield nullptr;

    // The glide starts at the current aim position, not at the player's own place, while the
    // angles start from where the player is looking.
    const engine::Vec3 fromPosition = current->GetTransform()->GetPosition();
    const engine::Vec3 toPosition = target->GetTransform()->GetPosition();
    const engine::Vec3 fromAngles = player->GetTransform()->GetEulerAngles();
    engine::Vec3 toAngles = target->GetTransform()->GetRotation() * target->defaultLocalEulers;
    for (int axis = 0; axis < 3; ++axis) {
        // The short way round: from 350 to 10 turns through 20 degrees.
        if (fromAngles[axis] - toAngles[axis] > 180) toAngles[axis] += 360;
        // The same the other way: from 10 to 350 the target becomes -10, a turn of 20 degrees
        // back.
        if (fromAngles[axis] - toAngles[axis] < -180) toAngles[axis] -= 360;
    }
    // A duration of 1 with frames of 0.3 s gives the shares 0, 0.3, 0.6 and 0.9, so the last step
    // may fall short of the target. A duration of 0 goes straight to share 1 without dividing.
    for (float elapsed = 0; elapsed <= duration; elapsed += engine::Time::DeltaTime()) {
        const float s = duration > 0 ? elapsed / duration : 1;
        player->GetTransform()->SetPosition(engine::Lerp(fromPosition, toPosition, s));
        player->GetTransform()->SetEulerAngles(engine::Lerp(fromAngles, toAngles, s));
        co_yield nullptr;
    }
    // The order matters: the new position becomes current, the player takes it up, and only then
    // is the player enabled again.
    manager.ChangeAimPosition(nextPositionId);
    player->UpdateAimPosition();
    player->SetEnabled(true);
    co_yield nullptr;
}

void AimPositionOperator::Reflect(engine::TypeBuilder<AimPositionOperator>& type) {
    type.Base<AbsSpawnStaticItem>()
        .Field("nextPositionId", &AimPositionOperator::nextPositionId, SpawnInfo::MoreAttribute{})
        .Field("duration", &AimPositionOperator::duration, SpawnInfo::MoreAttribute{});
}

// Entries are never removed; positions that have been destroyed are skipped by the lookups below.
void PlayerAimPositionManager::Register(PlayerAimPosition* playerAimPosition) {
    playerAimPositions.emplace_back(playerAimPosition);
}

// An unknown ID leaves the current position as it is. When two live positions share an ID, the one
// registered last is chosen, while GetAimPosition returns the first.
void PlayerAimPositionManager::ChangeAimPosition(const std::string& id) {
    for (const auto& position : playerAimPositions) {
        if (PlayerAimPosition* live = position.TryGet(); live && live->SpawnId() == id) currentAimPosition = position;
    }
}

PlayerAimPosition* PlayerAimPositionManager::GetAimPosition(const std::string& id) const {
    for (const auto& position : playerAimPositions) {
        if (PlayerAimPosition* live = position.TryGet(); live && live->SpawnId() == id) return live;
    }
    return nullptr;
}

void PlayerAimPositionManager::Reflect(engine::TypeBuilder<PlayerAimPositionManager>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
}
