/*
 * Turns a spawn row into a live item: settings are filled from the row, waking parses its rules
 * and seats it under a parent, and after that rules fire by two routes. The frame route advances
 * the row's clocks and offers one due rule, while the message route fires the rules matching an
 * event at once. Both do nothing until the item has a row and parsed rules. Parents and event
 * receivers are looked up by row ID through one shared finder function.
 */
#include "gameplay/npc/AbsSpawnItem.h"

#include "core/Logger.h"
#include "data/records/SpawnInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"

#include <string_view>
#include <typeindex>

std::function<AbsSpawnItem*(const std::string& id)> AbsSpawnItem::sFindSpawnItem;

AbsSpawnItem* AbsSpawnItem::FindSpawnItem(const std::string& id) {
    return sFindSpawnItem ? sFindSpawnItem(id) : nullptr;
}

std::string AbsSpawnItem::GetResPath(std::string assetPath) {
    for (const std::string_view part : {std::string_view("content/resources/"), std::string_view(".json")}) {
        // The search restarts from the beginning after each erase, so repeated occurrences go too,
        // wherever they stand in the path.
        for (std::size_t at; (at = assetPath.find(part)) != std::string::npos;) assetPath.erase(at, part.size());
    }
    return assetPath;
}

void AbsSpawnItem::WakeUp() {
    GetGameObject()->SetActiveRecursively(true);
    // Rules are parsed before the parent is looked at, so an item with no parent, or one that
    // can't be found, still runs its rules.
    if (spawnInfo) aiTriggers.Init(*spawnInfo);
    if (parentPath.empty()) return;
    const std::size_t dot = parentPath.find('.');
    const std::string id = parentPath.substr(0, dot);
    std::string childPath = dot == std::string::npos ? std::string() : parentPath.substr(dot + 1);
    // Only the text between the first and second dot is used: "7.body.x" gives parent "7" and
    // child path "body".
    if (const std::size_t next = childPath.find('.'); next != std::string::npos) childPath.resize(next);
    AbsSpawnItem* parent = FindSpawnItem(id);
    parentItem = engine::Ref<AbsSpawnItem>(parent);
    if (!parent) {
        Logger::E("Spawn item " + SpawnId() + ": no parent item " + id);
        return;
    }
    engine::Transform* seat = parent->GetTransform();
    if (!childPath.empty()) seat = seat->Find(childPath);
    if (!seat) {
        Logger::E("Spawn item " + SpawnId() + ": parent " + id + " has no " + childPath);
        return;
    }
    engine::Transform* transform = GetTransform();
    transform->SetParent(seat, false);
    transform->SetLocalPosition(engine::Vec3(0));
    transform->SetLocalEulerAngles(engine::Vec3(0));
}

// Has to run before `WakeUp` for a `parentPath` set in the row to count, since `WakeUp` reads it.
void AbsSpawnItem::LoadFromSpawnInfo() {
    if (!spawnInfo) return;
    // The settings may name fields of any class down to the item's own.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(std::type_index(typeid(*this)));
    // The cast to void gives the address of the complete object, which matches the type found
    // through typeid even when called from this base.
    if (type) SpawnInfo::FromMore(spawnInfo->more, dynamic_cast<void*>(this), *type);
}

void AbsSpawnItem::OnAITrigger(AbsAITrigger&) {}

void AbsSpawnItem::OnFrame() {
    if (!spawnInfo || !aiTriggers.IsParsed()) return;
    AITriggers::Update(*spawnInfo, engine::Time::DeltaTime());
    if (AbsAITrigger* trigger = aiTriggers.NextAITrigger(*spawnInfo)) OnAITrigger(*trigger);
}

const std::string& AbsSpawnItem::SpawnId() const {
    static const std::string none;
    return spawnInfo ? spawnInfo->ID : none;
}

bool AbsSpawnItem::SendEventTo(const std::string& id, const std::string& event) {
    AbsSpawnItem* receiver = FindSpawnItem(id);
    if (!receiver) return false;
    const Args messages{engine::Value(event)};
    receiver->Handle(this, MessageType::OnEventTrigger, &messages);
    return true;
}

// Without a separator the whole text is the ID and the event is empty. Anything after a second
// separator is dropped: "7*open*x" sends "open" to "7".
bool AbsSpawnItem::SendEventTo(const std::string& idStarEvent) {
    const std::size_t star = idStarEvent.find(SpawnInfo::SPLIT_TARGEAT_EVENT);
    const std::string event = star == std::string::npos ? std::string() : idStarEvent.substr(star + 1);
    return SendEventTo(idStarEvent.substr(0, star), event.substr(0, event.find(SpawnInfo::SPLIT_TARGEAT_EVENT)));
}

void AbsSpawnItem::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message.Case(MessageType::OnEventTrigger, [this](const std::string& event) { OnEventTriggered(event); });
    AbsItem::OnMessage(source, message, messages);
}

void AbsSpawnItem::OnEventTriggered(const std::string& event) {
    if (!spawnInfo || !aiTriggers.IsParsed()) return;
    const std::vector<std::shared_ptr<AbsAITrigger>> list = aiTriggers.FindAITriggersByEvent(event);
    const std::string key = event.substr(0, event.find(SpawnInfo::SPLIT_EVENT_TIME));
    // A negative clock has not started. Zero starts it, even if no rule matches the event now, and
    // a repeat of the event leaves a running clock alone.
    if (auto clock = spawnInfo->eventTimes.find(key); clock != spawnInfo->eventTimes.end() && clock->second < 0) {
        clock->second = 0;
        spawnInfo->eventTriggered = true;
    }
    for (const std::shared_ptr<AbsAITrigger>& trigger : list) {
        // A rule whose action is still being carried out is not fired again by an event that action caused:
        // two rows that answer each other's events would otherwise never stop.
        if ((trigger->once && trigger->triggered) || trigger->firing) continue;
        trigger->firing = true;
        try {
            // Forwarding is done here, so kinds that ignore `OnAITrigger` still pass events on.
            if (trigger->aiAction.find(SpawnInfo::PREFIX_SENDEVENT) != std::string::npos) {
                SendEventTo(trigger->ActionParameter());
            } else {
                OnAITrigger(*trigger);
            }
        } catch (...) {
            // Left set after an exception, the flag would make every later event skip this rule.
            trigger->firing = false;
            throw;
        }
        trigger->firing = false;
    }
}

void AbsSpawnItem::Reflect(engine::TypeBuilder<AbsSpawnItem>& type) {
    type.Base<AbsItem>()
        .Field("ignore", &AbsSpawnItem::ignore)
        .Field("parentPath", &AbsSpawnItem::parentPath, SpawnInfo::MoreAttribute{});
}

void AbsSpawnStaticItem::Reflect(engine::TypeBuilder<AbsSpawnStaticItem>& type) {
    type.Base<AbsSpawnItem>();
}
