#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/npc/PathOperator.h"

namespace engine {
class Transform;
}
class PositionItem;

/// When woken, copies another spawned item onto random spots of a position group, and wakes every copy.
/// A copy gets its own copy of the origin's row, named "<origin row ID>_<index>", and is listed with the rest.
class ZRandomCloneItem : public AbsSpawnItem {
public:
    int cloneCount = 1;
    std::string cloneId;
    int positionGroup = 0;
    engine::Ref<AbsSpawnItem> originItem;
    std::vector<engine::Ref<PositionItem>> positionItems;

    void WakeUp() override;
    /// `count` spots taken at random out of `positions`; all of them, in order, when there are not more.
    static std::vector<PositionItem*> RandomPositions(std::vector<PositionItem*>& positions, int count);

    static void Reflect(engine::TypeBuilder<ZRandomCloneItem>& type);
};

/// When woken, deals the listed spawned items out over the spots of a position group in random order.
class ZRandomSortItem : public AbsSpawnItem {
public:
    std::vector<std::string> sortIds;
    int positionGroup = 0;

    void WakeUp() override;
    /// One spot taken at random out of the list.
    static PositionItem* RandomPositionItem(std::vector<PositionItem*>& positionItems);

    static void Reflect(engine::TypeBuilder<ZRandomSortItem>& type);
};

/// Follows a transform late in each frame; a pin below 999 holds that Euler axis at its value.
class FollowerItem : public AbsSpawnItem {
public:
    engine::Ref<engine::Transform> targetTrans;
    float positionSpeed = 1;
    float eulerSpeed = 1;
    float x = 1000;
    float y = 1000;
    float z = 1000;

    void OnLateFrame() override;
    static void Reflect(engine::TypeBuilder<FollowerItem>& type);
};

class FollowerItem1 : public FollowerItem {
public:
    static void Reflect(engine::TypeBuilder<FollowerItem1>& type);
};

/// Walks the player's shooting position along its path from one stand to another: footsteps, the hands'
/// walk and the HUD put away while it walks.
class WalkPathOperator : public PathOperator {
public:
    /// The footsteps' sound, playing while the walk lasts.
    std::string footstepSound = "walk";

    void WakeUp() override;
    void OnComplete() override;

    static void Reflect(engine::TypeBuilder<WalkPathOperator>& type);
};

/// The marker egg of an Easter mission.
class EasterEgg : public AbsSpawnItem {
public:
    static void Reflect(engine::TypeBuilder<EasterEgg>& type);
};

/// A basket of eggs: a shot, or a thief who smashes it, spills them, and the mission hears of it through "TMP_TAG".
class EasterEggs : public AbsSpawnItem {
public:
    engine::Ref<engine::GameObject> eggs;
    engine::Ref<engine::GameObject> particles;

    void WakeUp() override;
    static void Reflect(engine::TypeBuilder<EasterEggs>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;

private:
    /// The eggs go and the mission hears of it.
    void Spill();
};
