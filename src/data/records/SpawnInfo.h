#pragma once

#include "data/orm/ColumnAttribute.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
class TypeInfo;
}  // namespace engine

class GameContextBoolExpression;

/// One thing that a mission puts into the city: what, where, as whom, in which group, when it wakes and how it
/// behaves. Every column is text, numbers included.
class SpawnInfo {
public:
    static constexpr const char* TAG_TARGET = "Target";
    static constexpr const char* TAG_HOSTAGE = "Hostage";
    static constexpr const char* PREFIX_ANIMATION = "A_";
    static constexpr const char* PREFIX_NPC = "npc_";
    static constexpr const char* PREFIX_NOTIFY = "N_";
    static constexpr const char* PREFIX_EVENT = "E_";
    static constexpr const char* PREFIX_SENDEVENT = "SendEvent";
    static constexpr char SPLIT_TRIGGERS = ',';
    static constexpr char SPLIT_EVENT_ACTION = '-';
    static constexpr char SPLIT_TARGET = ':';
    static constexpr char SPLIT_TARGEAT_EVENT = '*';
    static constexpr char SPLIT_EVENT_TIME = '+';
    static constexpr int TIME_UNLIMIT = 9999;

    std::string ID;
    std::string MissionInfo_ID;
    std::string character_id;
    std::string property_id;
    std::string path;
    std::string prop;
    std::string tag;
    std::string group_id;
    std::string spawn_position;
    std::string spawn_rotaion;
    std::string gen_condition;
    std::string ai_triggers;
    std::string more;

    // The spawn runtime's own state; none of it is stored but the trigger flag, which the table has as a
    // column of its own that no installer statement names. The parsed rules live on the spawned item.
    /// The parsed `gen_condition` that the spawner listens to; none while the row is not armed, when it has no
    /// condition, or when its condition does not read.
    GameContextBoolExpression* genExpression = nullptr;
    float generateTime = 0;
    float notifyTime = 0;
    bool canNotify = false;
    std::map<std::string, float> eventTimes;
    std::vector<std::string> keys;
    bool eventTriggered = false;

    /// The mark on a field of a spawned object's class that the row's extra settings (`more`) may set.
    struct MoreAttribute {
        bool operator==(const MoreAttribute&) const = default;
    };

    /// Sets the marked fields of `target`, an object of `type`, from the members of the same names in `more`,
    /// a JSON object whose values are texts. A member that does not convert is logged and its field kept; a
    /// text that is no JSON logs every marked field. JSON that is no object throws, and nothing is set.
    static void FromMore(const std::string& more, void* target, const engine::TypeInfo& type);
    /// The marked fields of `source` as such a JSON text.
    static std::string ToMore(const void* source, const engine::TypeInfo& type);

    bool operator==(const SpawnInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<SpawnInfo>& type);
};
