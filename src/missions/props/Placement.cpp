/*
 * Puts spawned items in place and moves them. ZRandomCloneItem and ZRandomSortItem work once, when
 * woken: they ask the SpawnManager for the spots of a group, draw from a local list and set items
 * on them, so the items and spots they name must be known to it by then. FollowerItem works every
 * frame instead. WalkPathOperator brackets a path: WakeUp schedules the changes to player, gun and
 * HUD, and OnComplete takes them back. EasterEggs swaps a whole basket for a spilt one and leaves
 * a tag in the GameContext.
 */
#include "missions/props/Placement.h"

#include "core/handler/Handler.h"
#include "core/reflection/ClassHelper.h"
#include "data/context/GameContext.h"
#include "data/records/SpawnInfo.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "missions/GameManager.h"
#include "missions/SpawnManager.h"
#include "missions/props/MissionProps.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"

#include <algorithm>

namespace {

constexpr const char* kHud = "PlayingState";

// Null when there is no mission or it has no controller, so callers must test it. The delayed
// actions below call it when they run instead of keeping a pointer from when they were scheduled.
InputPlayerController* Player() {
    GameManager* mission = GameManager::TryInstance();
    return mission ? mission->playerController : nullptr;
}

void ShowHud(bool shown) {
    WidgetManager* ui = WidgetManager::TryInstance();
    // The state is fetched only if it is already listed; with no HUD there is nothing to show or
    // hide.
    if (!ui || !ui->States().contains(kHud)) return;
    auto hud = std::dynamic_pointer_cast<AbsWidgetState>(ui->GetState(kHud));
    engine::GameObject* root = hud ? hud->go.TryGet() : nullptr;
    if (!root) return;
    root->SetActiveRecursively(shown);
    // Reset comes after the object is active again, and is not called on hiding.
    if (shown) hud->Reset({});
}

void PlaceOn(engine::Transform* item, const engine::Transform* spot) {
    // Copies world position and rotation; the item keeps its own scale and parent.
    item->SetPosition(spot->GetPosition());
    item->SetRotation(spot->GetRotation());
}

}  // namespace

std::vector<PositionItem*> ZRandomCloneItem::RandomPositions(std::vector<PositionItem*>& positions, int count) {
    if (count < 1) return {};
    // Here the caller's list is left as it was, while the draw below removes what it takes. With 5
    // spots, a count of 2 leaves 3 in the list, but a count of 5 leaves all 5.
    if (count >= int(positions.size())) return positions;
    std::vector<PositionItem*> chosen;
    for (int i = 0; i < count; ++i) {
        // The upper bound is exclusive for whole numbers, so the index always fits the list.
        const int index = engine::Random::Range(0, int(positions.size()));
        chosen.push_back(positions[std::size_t(index)]);
        // Removing the spot keeps it from being drawn twice, so no two copies share one.
        positions.erase(positions.begin() + index);
    }
    return chosen;
}

void ZRandomCloneItem::WakeUp() {
    AbsSpawnItem::WakeUp();
    SpawnManager& spawner = SpawnManager::Instance();
    AbsSpawnItem* origin = spawner.GetSpawnItem(cloneId);
    originItem = engine::Ref<AbsSpawnItem>(origin);
    // With an unknown cloneId nothing is copied, and the spots of an earlier wake stay listed.
    if (!origin) return;
    engine::GameObject* originObject = origin->GetGameObject();
    // Copies are made from the shown origin, so that they start shown.
    originObject->SetActiveRecursively(true);
    // A local list, so the draw uses up this copy and not the spawner's own spots.
    std::vector<PositionItem*> candidates = spawner.GetPositionItems(positionGroup);
    const std::vector<PositionItem*> chosen = RandomPositions(candidates, cloneCount);
    // Cleared so that a second wake does not add its spots to those of the first.
    positionItems.clear();
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        positionItems.emplace_back(chosen[i]);
        const std::string suffix = "_" + std::to_string(i);
        engine::GameObject* copy = engine::SceneRuntime::Get().Instantiate(*originObject, spawner.GetTransform());
        auto* item = copy->GetComponent<AbsSpawnItem>();
        if (!item) continue;
        spawner.spawnItems.emplace_back(item);
        if (origin->spawnInfo) {
            // Each copy needs a row of its own, because a row is changed as its item runs, and a
            // shared one would tie the copies together. An origin row "guard" gives "guard_0",
            // "guard_1" and so on.
            item->spawnInfo = ClassHelper::DeepClone(*origin->spawnInfo);
            item->spawnInfo->ID = origin->spawnInfo->ID + suffix;
        }
        copy->SetName(originObject->GetName() + suffix);
        // The copy must stand on its spot before it wakes: a TargetItem, for one, scatters from
        // where it stands, and placing it afterwards would undo that.
        PlaceOn(copy->GetTransform(), chosen[i]->GetTransform());
        // The copy is marked awake before its WakeUp runs. WakeUpClone comes last, when row, name
        // and place are all set.
        item->awake = true;
        item->WakeUp();
        item->WakeUpClone();
    }
    // Only now, since the copies are taken from the shown origin. It is hidden even when the group
    // had no spot and no copy was made.
    originObject->SetActiveRecursively(false);
}

void ZRandomCloneItem::Reflect(engine::TypeBuilder<ZRandomCloneItem>& type) {
    type.Base<AbsSpawnItem>()
        .Field("cloneCount", &ZRandomCloneItem::cloneCount, SpawnInfo::MoreAttribute{})
        .Field("cloneId", &ZRandomCloneItem::cloneId, SpawnInfo::MoreAttribute{})
        .Field("positionGroup", &ZRandomCloneItem::positionGroup, SpawnInfo::MoreAttribute{});
}

PositionItem* ZRandomSortItem::RandomPositionItem(std::vector<PositionItem*>& positionItems) {
    // Null tells the caller that the spots have run out; otherwise the list shrinks by one with
    // each call.
    if (positionItems.empty()) return nullptr;
    const int index = engine::Random::Range(0, int(positionItems.size()));
    PositionItem* taken = positionItems[std::size_t(index)];
    positionItems.erase(positionItems.begin() + index);
    return taken;
}

void ZRandomSortItem::WakeUp() {
    AbsSpawnItem::WakeUp();
    SpawnManager& spawner = SpawnManager::Instance();
    std::vector<PositionItem*> free = spawner.GetPositionItems(positionGroup);
    for (const std::string& id : sortIds) {
        AbsSpawnItem* item = spawner.GetSpawnItem(id);
        // An unknown id is skipped before a spot is drawn, so it uses none up.
        if (!item) continue;
        PositionItem* spot = RandomPositionItem(free);
        // With 4 known ids and 3 spots, the first three ids are dealt out and the fourth item
        // stays where it was.
        if (!spot) return;
        PlaceOn(item->GetTransform(), spot->GetTransform());
    }
}

void ZRandomSortItem::Reflect(engine::TypeBuilder<ZRandomSortItem>& type) {
    type.Base<AbsSpawnItem>()
        .Field("sortIds", &ZRandomSortItem::sortIds, SpawnInfo::MoreAttribute{})
        .Field("positionGroup", &ZRandomSortItem::positionGroup, SpawnInfo::MoreAttribute{});
}

void FollowerItem::OnLateFrame() {
    const engine::Transform* target = targetTrans.TryGet();
    // Without a target nothing is touched, the pinned angles included.
    if (!target) return;
    engine::Transform* transform = GetTransform();
    const float step = engine::Time::SmoothDeltaTime();
    // A speed above 900 means no easing: the item sits exactly on its target.
    if (positionSpeed > 900) {
        transform->SetPosition(target->GetPosition());
    } else {
        // The share of the remaining way covered in this frame. At a step of 0.02 s, speed 1
        // covers 2 percent, while speed 60 gives 1.2 and is cut to 1, so the item does not
        // overshoot.
        const float t = std::clamp(step * positionSpeed, 0.0f, 1.0f);
        transform->SetPosition(engine::Lerp(transform->GetPosition(), target->GetPosition(), t));
    }
    if (eulerSpeed > 900) {
        transform->SetRotation(target->GetRotation());
    } else {
        const float t = std::clamp(step * eulerSpeed, 0.0f, 1.0f);
        transform->SetRotation(engine::Slerp(transform->GetRotation(), target->GetRotation(), t));
    }
    engine::Vec3 euler = transform->GetEulerAngles();
    // The pins overwrite the angles after the turn, so the next frame's turn starts from the
    // pinned rotation. 0 is a pin like any other value; the default of 1000 leaves the axis free.
    if (x < 999) euler.x = x;
    if (y < 999) euler.y = y;
    if (z < 999) euler.z = z;
    transform->SetEulerAngles(euler);
}

void FollowerItem::Reflect(engine::TypeBuilder<FollowerItem>& type) {
    type.Base<AbsSpawnItem>()
        .Field("targetTrans", &FollowerItem::targetTrans)
        .Field("positionSpeed", &FollowerItem::positionSpeed)
        .Field("eulerSpeed", &FollowerItem::eulerSpeed)
        .Field("x", &FollowerItem::x)
        .Field("y", &FollowerItem::y)
        .Field("z", &FollowerItem::z);
}

void FollowerItem1::Reflect(engine::TypeBuilder<FollowerItem1>& type) {
    type.Base<FollowerItem>();
}

void WalkPathOperator::WakeUp() {
    // Set before the base wakes, so that the base's WakeUp already finds it.
    useTween = true;
    PathOperator::WakeUp();
    Handler& handler = Handler::Instance();
    // Game time: the walk keeps the pace of the mission.
    handler.HandleDelay(Handler::Action::Owned(this,
                                               [this] {
                                                   PlayerServices::Get().PlaySound(footstepSound, true);
                                                   InputPlayerController* player = Player();
                                                   if (!player) return;
                                                   // View, cameras and zoom are all put back before the
                                                   // change to Idle, so the walk starts looking
                                                   // straight ahead with the hands shown and no zoom
                                                   // left over.
                                                   player->viewLocalEuler = engine::Vec2(0);
                                                   if (auto* hands = player->handCamera.TryGet()) {
                                                       hands->SetEnabled(true);
                                                   }
                                                   if (auto* aim = player->handAimCamera.TryGet()) {
                                                       aim->SetEnabled(false);
                                                   }
                                                   player->SetZoomSlider(0);
                                                   player->zoom = 0;
                                                   player->ChangeState(PlayerState::Idle);
                                               }),
                        0.3f, false);
    handler.HandleDelay(Handler::Action::Owned(this,
                                               [this] {
                                                   // Looked up again, because half a second has passed
                                                   // since the first action and the player or the gun
                                                   // may have changed.
                                                   InputPlayerController* player = Player();
                                                   if (AbsGun* gun = player ? player->gun.TryGet() : nullptr) {
                                                       StartRoutine(gun->WalkC(player));
                                                   }
                                                   // Hidden even when there is no gun. The walk must
                                                   // outlast this 0.8 s delay, since OnComplete is what
                                                   // brings the HUD back.
                                                   ShowHud(false);
                                               }),
                        0.8f, false);
}

void WalkPathOperator::OnComplete() {
    // Sound and HUD are restored whether or not a player or a gun is found; only the hands'
    // routines need both.
    PlayerServices::Get().StopSound(footstepSound);
    InputPlayerController* player = Player();
    if (AbsGun* gun = player ? player->gun.TryGet() : nullptr) {
        StartRoutine(gun->WalkDoneC(player));
        StartRoutine(gun->IdleC(player));
    }
    ShowHud(true);
}

void WalkPathOperator::Reflect(engine::TypeBuilder<WalkPathOperator>& type) {
    type.Base<PathOperator>().Field("footstepSound", &WalkPathOperator::footstepSound);
}

void EasterEgg::Reflect(engine::TypeBuilder<EasterEgg>& type) {
    type.Base<AbsSpawnItem>();
}

void EasterEggs::WakeUp() {
    AbsSpawnItem::WakeUp();
    // Undoes an earlier spill, so a basket woken again is whole. Either part may be missing and is
    // then left out.
    if (engine::GameObject* whole = eggs.TryGet()) whole->SetActiveRecursively(true);
    if (engine::GameObject* spill = particles.TryGet()) spill->SetActiveRecursively(false);
}

void EasterEggs::Spill() {
    // The tag is one shared slot that holds the last value written. Spilling twice writes the same
    // value and leaves the same parts shown.
    GameContext::Instance().SetKv<std::string>("TMP_TAG", "EasterEggs");
    if (engine::GameObject* whole = eggs.TryGet()) whole->SetActiveRecursively(false);
    if (engine::GameObject* spill = particles.TryGet()) spill->SetActiveRecursively(true);
}

void EasterEggs::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message
        .Case(MessageType::OnHit,
              [this](engine::Vec3 point, engine::Vec3 normal) {
                  MissionProps::PlaySound("hit_ground");
                  MissionProps::PlayEffect("hole", point, MissionProps::HitRotation(normal), nullptr, 2);
                  Spill();
              })
        // A thief who smashes the basket spills it as surely as a stray shot: the hunt is lost either way.
        .Case(MessageType::OnDamage, [this, source](int) {
            // Only damage dealt by a person spills the eggs. The blast of an ExplodeItem also
            // sends OnDamage, but its source is the drum, so it is ignored here.
            if (dynamic_cast<AbsManController*>(source)) Spill();
        });
    AbsSpawnItem::OnMessage(source, message, messages);
}

void EasterEggs::Reflect(engine::TypeBuilder<EasterEggs>& type) {
    type.Base<AbsSpawnItem>().Field("eggs", &EasterEggs::eggs).Field("particles", &EasterEggs::particles);
}
