#include "gameplay/npc/AbsSpawnItem.h"

#include "data/records/SpawnInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/TypeBuilder.h"

#include <typeindex>

std::function<AbsSpawnItem*(const std::string& id)> AbsSpawnItem::sFindSpawnItem;

void AbsSpawnItem::WakeUp() {
    GetGameObject()->SetActiveRecursively(true);
    if (parentPath.empty()) return;
    const std::size_t dot = parentPath.find('.');
    const std::string id = parentPath.substr(0, dot);
    std::string childPath = dot == std::string::npos ? std::string() : parentPath.substr(dot + 1);
    if (const std::size_t next = childPath.find('.'); next != std::string::npos) childPath.resize(next);
    AbsSpawnItem* parent = sFindSpawnItem ? sFindSpawnItem(id) : nullptr;
    parentItem = engine::Ref<AbsSpawnItem>(parent);
    if (!parent) return;
    engine::Transform* seat = parent->GetTransform();
    if (!childPath.empty()) seat = seat->Find(childPath);
    if (!seat) return;
    engine::Transform* transform = GetTransform();
    transform->SetParent(seat, false);
    transform->SetLocalPosition(engine::Vec3(0));
    transform->SetLocalEulerAngles(engine::Vec3(0));
}

void AbsSpawnItem::LoadFromSpawnInfo() {
    if (!spawnInfo) return;
    // The settings may name fields of any class down to the item's own.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(std::type_index(typeid(*this)));
    if (type) SpawnInfo::FromMore(spawnInfo->more, dynamic_cast<void*>(this), *type);
}

const std::string& AbsSpawnItem::SpawnId() const {
    static const std::string none;
    return spawnInfo ? spawnInfo->ID : none;
}

void AbsSpawnItem::Reflect(engine::TypeBuilder<AbsSpawnItem>& type) {
    type.Base<AbsItem>()
        .Field("ignore", &AbsSpawnItem::ignore)
        .Field("parentPath", &AbsSpawnItem::parentPath, SpawnInfo::MoreAttribute{});
}

void AbsSpawnStaticItem::Reflect(engine::TypeBuilder<AbsSpawnStaticItem>& type) {
    type.Base<AbsSpawnItem>();
}
