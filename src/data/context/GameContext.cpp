/*
 * Keeps the game's named values in two stores, memory that starts afresh and preferences that last
 * between runs, and lets other code reach them by a key given as text. One macro list declares the
 * known keys, and it is expanded here into their accessors, descriptions, first values and resets.
 * For access by text, `Probe` works out a key's store and type, and the resulting accessor is
 * cached, so the first use of a key settles how that lookup treats it from then on.
 */
#include "data/context/GameContext.h"

#include "data/GameData.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace {

// Numbers the value types for `Accessor::typeIndex`: int 0, float 1, bool 2 and anything else, in
// practice text, 3.
template <class T>
constexpr int TypeIndexOf() {
    if constexpr (std::is_same_v<T, int>) return 0;
    if constexpr (std::is_same_v<T, float>) return 1;
    if constexpr (std::is_same_v<T, bool>) return 2;
    return 3;
}

// Fills in only the name and the type; the caller must add `read` and `write` before the accessor
// is used.
template <class T>
GameContext::Accessor MemoryAccessor(std::string name) {
    GameContext::Accessor accessor;
    accessor.name = std::move(name);
    accessor.typeIndex = TypeIndexOf<T>();
    return accessor;
}

// Maps each declared key to an accessor that calls the context's own getter and setter of that
// name. It is built once, on first use. `std::less<>` lets a `string_view` be looked up without
// making a string. A write must hold exactly the declared type: an int given to a float key throws
// `BadValueCast` and is not converted.
const std::map<std::string, GameContext::Accessor, std::less<>>& PropertyTable() {
    static const auto table = [] {
        std::map<std::string, GameContext::Accessor, std::less<>> properties;
#define RODUZA_KEY_ACCESSOR(UPPER, key, store, type, value)                                                      \
    {                                                                                                            \
        GameContext::Accessor accessor;                                                                          \
        accessor.name = #key;                                                                                    \
        accessor.typeIndex = TypeIndexOf<type>();                                                                \
        accessor.isProperty = true;                                                                              \
        accessor.read = [](GameContext& context) { return GameContext::ComparableValue(context.key()); };        \
        accessor.write = [](GameContext& context, const GameContext::ComparableValue& v) {                       \
            if (!std::holds_alternative<type>(v)) throw engine::BadValueCast("the key " #key " holds a " #type); \
            context.key(std::get<type>(v));                                                                      \
        };                                                                                                       \
        properties.emplace(#key, std::move(accessor));                                                           \
    }
        RODUZA_GAME_CONTEXT_KEYS(RODUZA_KEY_ACCESSOR)
#undef RODUZA_KEY_ACCESSOR
        return properties;
    }();
    return table;
}

// Compares the type actually held and converts nothing, so 3 written to a float key throws while
// 3.0f passes.
template <class T>
T Checked(const GameContext::ComparableValue& value, const std::string& key) {
    if (!std::holds_alternative<T>(value)) throw engine::BadValueCast("the key " + key + " holds another type");
    return std::get<T>(value);
}

}  // namespace

// One entry per declared key, in the order of the macro list, with the default converted to the
// key's own type.
const std::vector<GameContext::KeyInfo>& GameContext::Keys() {
    static const std::vector<KeyInfo> keys = {
#define RODUZA_KEY_INFO(UPPER, key, store, type, value) \
    KeyInfo{#key, std::string_view(#store) == "Pref", TypeIndexOf<type>(), ComparableValue(type(value))},
        RODUZA_GAME_CONTEXT_KEYS(RODUZA_KEY_INFO)
#undef RODUZA_KEY_INFO
    };
    return keys;
}

GameContext::GameContext() {
    // Memory keys always start at their defaults; preference keys only when the player has none yet, so that
    // whatever was changed in earlier runs stays. Nobody listens yet.
#define RODUZA_KEY_SEED(UPPER, key, store, type, value) \
    if (std::string_view(#store) == "Memory") {         \
        SetKv<type>(#key, type(value));                 \
    } else if (!ContainsKvPref(#key)) {                 \
        SetKvPref<type>(#key, type(value));             \
    }
    RODUZA_GAME_CONTEXT_KEYS(RODUZA_KEY_SEED)
#undef RODUZA_KEY_SEED
}

// The listener is registered on the context itself, so a change of VIP points reaches
// `OnVipPoint`, which hands it to the game data.
void GameContext::Prepare() {
    RegisterKvListener<int>(std::string(ST_VIPPOINT), KvListener<int>(this, &GameContext::OnVipPoint));
    OgReset();
    SHOW_ADS = GetKvPref<bool>(std::string(RATE), false);
}

void GameContext::OgReset() {
    SetKv<std::string>(std::string(TMP_TAG), "");
    group_1_killed(0);
    group_2_killed(0);
    group_3_killed(0);
    group_4_killed(0);
    group_5_killed(0);
    group_6_killed(0);
    group_7_killed(0);
    group_8_killed(0);
    group_9_killed(0);
    group_10_killed(0);
    // Starts at -1 and not at 0 like the counts around it, so readers must expect a negative value
    // until a time is set.
    og_time_used(-1);
    og_headshot_count(0);
    og_kill_count(0);
    og_kill_target_count(0);
    og_goal_count(0);
}

// Puts the declared memory keys back to their defaults. Preferences stay as they are, and so do
// memory values stored under names outside the list.
void GameContext::ResetKv() {
#define RODUZA_KEY_RESET(UPPER, key, store, type, value) \
    if (std::string_view(#store) == "Memory") SetKv<type>(#key, type(value));
    RODUZA_GAME_CONTEXT_KEYS(RODUZA_KEY_RESET)
#undef RODUZA_KEY_RESET
}

int GameContext::PrefInt(const std::string& key, int defValue) {
    return engine::PlayerPrefs::GetInt(key, defValue);
}
float GameContext::PrefFloat(const std::string& key, float defValue) {
    return engine::PlayerPrefs::GetFloat(key, defValue);
}
std::string GameContext::PrefString(const std::string& key, const std::string& defValue) {
    return engine::PlayerPrefs::GetString(key, defValue);
}
void GameContext::SetPrefInt(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}
void GameContext::SetPrefFloat(const std::string& key, float value) {
    engine::PlayerPrefs::SetFloat(key, value);
}
void GameContext::SetPrefString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

// Asks for the key itself and not its value, so a preference that happens to equal its default
// still counts as present. The constructor relies on this to leave the player's values alone.
bool GameContext::ContainsKvPref(const std::string& key) const {
    return engine::PlayerPrefs::HasKey(key);
}

// Makes the list on first demand, so the result is never null; `slot` is a reference, and
// assigning to it fills the map entry. Asking about an unknown key, even to unregister, leaves an
// empty list behind. Shared ownership lets a caller hold on to the list independently of the map.
std::shared_ptr<std::vector<GameContext::ObjListener>> GameContext::ObjList(const std::string& key) {
    auto& slot = objListeners[key];
    if (!slot) slot = std::make_shared<std::vector<ObjListener>>();
    return slot;
}

std::shared_ptr<std::vector<GameContext::KeyListener>> GameContext::KeyList(const std::string& key) {
    auto& slot = keyListeners[key];
    if (!slot) slot = std::make_shared<std::vector<KeyListener>>();
    return slot;
}

std::vector<GameContext::ObjListener>& GameContext::GetObjListeners(const std::string& key) {
    return *ObjList(key);
}
void GameContext::RegisterObjListener(const std::string& key, const ObjListener& listener) {
    AddOnce(*ObjList(key), listener);
}
void GameContext::UnregisterObjListener(const std::string& key, const ObjListener& listener) {
    RemoveOne(*ObjList(key), listener);
}
std::vector<GameContext::KeyListener>& GameContext::GetKeyListeners(const std::string& key) {
    return *KeyList(key);
}
void GameContext::RegisterKeyListener(const std::string& key, const KeyListener& listener) {
    AddOnce(*KeyList(key), listener);
}
void GameContext::UnregisterKeyListener(const std::string& key, const KeyListener& listener) {
    RemoveOne(*KeyList(key), listener);
}

// The prefix keeps ints and texts apart: 5 becomes "#5" and "5" becomes "$5". `any_cast` matches
// the exact type, so a long or a `string_view` ends in the exception. String literals arrive as
// `const char*`, hence the third case.
std::string GameContext::KeyText(const std::any& key) {
    if (const auto* i = std::any_cast<int>(&key)) return "#" + std::to_string(*i);
    if (const auto* s = std::any_cast<std::string>(&key)) return "$" + *s;
    if (const auto* c = std::any_cast<const char*>(&key)) return std::string("$") + *c;
    throw std::invalid_argument("answer keys are ints or texts");
}

// The pointer leads into the static table and stays valid for the rest of the process; null means
// that the key is not declared.
const GameContext::Accessor* GameContext::FindProperty(std::string_view key) {
    const auto& table = PropertyTable();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

// Finds under which store and type a key is held: the memory dictionaries first, then the preferences read
// with defaults that no real value has. A key found nowhere is taken as a bool preference.
GameContext::Accessor GameContext::Probe(const std::string& key) {
    // The pointer argument only carries the type to the lambda and is never dereferenced, so
    // callers pass a null one.
    auto memory = [&key]<class T>(T*) {
        Accessor accessor = MemoryAccessor<T>(std::string("GetKv<") +
                                              (TypeIndexOf<T>() == 0   ? "int"
                                               : TypeIndexOf<T>() == 1 ? "float"
                                               : TypeIndexOf<T>() == 2 ? "bool"
                                                                       : "string") +
                                              ">");
        // The key is captured by value, because the accessor is cached and outlives this call and
        // its reference to the key.
        accessor.read = [key](GameContext& c) { return ComparableValue(c.GetKv<T>(key)); };
        accessor.write = [key](GameContext& c, const ComparableValue& v) { c.SetKv<T>(key, Checked<T>(v, key)); };
        return accessor;
    };
    auto preference = [&key]<class T>(T*, const char* name) {
        Accessor accessor;
        accessor.name = name;
        accessor.typeIndex = TypeIndexOf<T>();
        accessor.read = [key](GameContext& c) { return ComparableValue(c.GetKvPref<T>(key)); };
        accessor.write = [key](GameContext& c, const ComparableValue& v) { c.SetKvPref<T>(key, Checked<T>(v, key)); };
        return accessor;
    };
    // The tag of the last kill is text, whatever else has been stored under its name.
    if (key == TMP_TAG) return memory(static_cast<std::string*>(nullptr));
    // The order decides when a name is held under several types: int wins over float, float over
    // bool, and bool over text.
    if (ContainsKey<int>(key)) return memory(static_cast<int*>(nullptr));
    if (ContainsKey<float>(key)) return memory(static_cast<float*>(nullptr));
    if (ContainsKey<bool>(key)) return memory(static_cast<bool*>(nullptr));
    if (ContainsKey<std::string>(key)) return memory(static_cast<std::string*>(nullptr));
    if (GetKvPref<int>(key, -1234) != -1234) return preference(static_cast<int*>(nullptr), "GetKvPref<int>");
    const float probe = -1234.5677f;
    // Floats are compared with a tolerance. A stored 2.5 lies about 1237 away from the probe and
    // is taken as a float; a missing key returns the probe itself, a difference of 0, and falls
    // through to the text test.
    if (std::fabs(GetKvPref<float>(key, probe) - probe) > 0.1f) {
        return preference(static_cast<float*>(nullptr), "GetKvPref<float>");
    }
    if (GetKvPref<std::string>(key, "justTestKey") != "justTestKey") {
        return preference(static_cast<std::string*>(nullptr), "GetKvPref<string>");
    }
    return preference(static_cast<bool*>(nullptr), "GetKvPref<bool>");
}

// Declared keys come from the property table and are never probed. Other keys are probed once and
// the result is kept, so a key asked for before anything is stored under it stays a bool
// preference here.
GameContext::Accessor GameContext::GetMethodInfo(const std::string& key) {
    if (const Accessor* property = FindProperty(key)) return *property;
    const auto found = methodInfoDict.find(key);
    if (found != methodInfoDict.end()) return found->second;
    return methodInfoDict.emplace(key, Probe(key)).first->second;
}

// Does not consult the property table: a declared int key held in memory gives "GetKv<int>" here,
// while `GetMethodInfo` gives the key's own name.
std::string GameContext::GetMethodName(const std::string& key) {
    const auto found = methodNameDict.find(key);
    if (found != methodNameDict.end()) return found->second;
    return methodNameDict.emplace(key, Probe(key).name).first->second;
}

// Only the accessor is cached; the value is read afresh on each call. Reads and writes keep
// separate caches, so each probes the key at its own first use.
GameContext::ComparableValue GameContext::GetValue(const std::string& key) {
    auto found = getMethodDict.find(key);
    if (found == getMethodDict.end()) found = getMethodDict.emplace(key, Probe(key)).first;
    return found->second.read(*this);
}

// Throws `BadValueCast` when the value's type differs from the one found by the probe. A key held
// nowhere counts as a bool preference, so writing the int 3 to it throws and stores nothing.
void GameContext::SetValue(const std::string& key, const ComparableValue& value) {
    auto found = setMethodDict.find(key);
    if (found == setMethodDict.end()) found = setMethodDict.emplace(key, Probe(key)).first;
    found->second.write(*this, value);
}

// The second argument is ignored; a bad index throws as in `TestMissionInfo`.
std::string GameContext::TestMissionInfoId(int i, int) {
    return TestMissionInfo(i)->ID;
}

// Builds the game data if it does not exist yet. With 3 missions the indexes 0 to 2 are valid; -1
// and 3 throw.
std::shared_ptr<MissionInfo> GameContext::TestMissionInfo(int i) {
    auto& missions = GameData::Instance().SelectAll<MissionInfo>();
    if (i < 0 || static_cast<std::size_t>(i) >= missions.size())
        throw std::out_of_range("no mission row " + std::to_string(i));
    return missions[static_cast<std::size_t>(i)];
}

// The arguments are not used. `TryInstance` matters here: `Instance` would start a build just
// because points changed, or lock its mutex a second time if they changed during one.
void GameContext::OnVipPoint(const std::string&, const int&, const int&, const Messages&) {
    // The level is worked out again from the stored points; before the game data is built there is none.
    if (GameData* data = GameData::TryInstance()) data->OnVipPoint();
}
