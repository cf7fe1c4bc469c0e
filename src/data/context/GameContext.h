#pragma once

#include "core/singletons/Singleton.h"
#include "data/context/GameContextKeys.h"
#include "engine/base/Delegate.h"
#include "engine/base/Value.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

class MissionInfo;

/// The player's key-value state: a memory store that lives for one run (per-mission counters, texts, ids) and
/// the preference store, which keeps every write at once. Each of the 100 well-known keys has a constant, a
/// typed getter and a typed setter named as the key. Every write tells the key's listeners, newest first:
/// the typed ones, then the untyped ones, then those that only want the key; also when the value is unchanged.
/// Main thread only, but for the start-up worker's reads of the property table while it parses conditions.
class GameContext : public Singleton<GameContext> {
public:
    using Messages = std::vector<engine::Value>;
    template <class T>
    using KvListener =
        engine::Delegate<void(const std::string& key, const T& oldValue, const T& newValue, const Messages& messages)>;
    using ObjListener = engine::Delegate<void(const std::string& key, const engine::Value& oldValue,
                                              const engine::Value& newValue, const Messages& messages)>;
    using KeyListener = engine::Delegate<void(const std::string& key, const Messages& messages)>;
    /// A value of one of the keys' types.
    using ComparableValue = std::variant<int, float, bool, std::string>;
    /// How a key is read and written by name.
    struct Accessor {
        std::string name;  // "GetKv<int>", or the property's key
        std::function<ComparableValue(GameContext&)> read;
        std::function<void(GameContext&, const ComparableValue&)> write;
        int typeIndex = 0;  // The variant alternative of the values it reads: 0 int, 1 float, 2 bool, 3 text.
        bool isProperty = false;
    };

#define RODUZA_KEY_CONSTANT(UPPER, key, store, type, value) static constexpr std::string_view UPPER = #key;
    RODUZA_GAME_CONTEXT_KEYS(RODUZA_KEY_CONSTANT)
#undef RODUZA_KEY_CONSTANT

    // Keys that code reads and writes through the generic operations.
    static constexpr std::string_view TMP_TAG = "TMP_TAG";
    static constexpr std::string_view PLAYER_EQUIPED_RODUZA = "PLAYER_EQUIPED_RODUZA";
    static constexpr std::string_view PLAYER_EQUIPED_ASSUALT = "PLAYER_EQUIPED_ASSUALT";
    static constexpr std::string_view PLAYER_EQUIPED_PISTOL = "PLAYER_EQUIPED_PISTOL";
    static constexpr std::string_view RATE = "RATE";
    static constexpr std::string_view VIP_REWARDED = "VIP_REWARDED";
    static constexpr std::string_view DAILY_MISSION = "DAILY_MISSION";
    static constexpr std::string_view DAILY_CHALLENGES = "DAILY_CHALLENGES";
    static constexpr std::string_view DAILY_WEAPON = "DAILY_WEAPON";
    static constexpr std::string_view TMP_MISSION = "TMP_MISSION";
    static constexpr std::string_view TMP_DAILY_WEAPON = "TMP_DAILY_WEAPON";
    static constexpr std::string_view TMP_OPEN = "TMP_OPEN";
    static constexpr std::string_view TMP_MOREGAMES = "TMP_MOREGAMES";
    static constexpr std::string_view TMP_SALE = "TMP_SALE";
    static constexpr std::string_view TMP_FIRST_MISSION = "TMP_FIRST_MISSION";
    static constexpr std::string_view TMP_FIRST_WEAPON = "TMP_FIRST_WEAPON";

    /// Adverts may be shown.
    static inline bool SHOW_ADS = true;
    /// The preference key of the event whose missions are being played.
    static inline std::string sEventKey = "st_easter_event1_complete";

    /// One key of the table above, as data.
    struct KeyInfo {
        std::string_view key;
        bool preference;
        int typeIndex;  // As in `Accessor`.
        ComparableValue defaultValue;
    };
    /// The 100 keys in seeding order.
    static const std::vector<KeyInfo>& Keys();

    // The typed properties.
#define RODUZA_KEY_PROPERTY(UPPER, key, store, type, value)    \
    type key() { return Get##store<type>(#key, type(value)); } \
    void key(const type& newValue) { Set##store<type>(#key, newValue); }
    RODUZA_GAME_CONTEXT_KEYS(RODUZA_KEY_PROPERTY)
#undef RODUZA_KEY_PROPERTY

    /// Registers the VIP-point handler, resets the mission counters and reads whether adverts may show.
    void Prepare();
    /// Resets the per-mission state, each write telling its listeners.
    void OgReset();
    /// Rewrites every memory key with its default.
    void ResetKv();

    // The memory store.
    template <class T>
    T GetKv(const std::string& key) {
        return GetKv<T>(key, T{});
    }
    /// An absent key is stored with the default, quietly.
    template <class T>
    T GetKv(const std::string& key, const T& defValue) {
        auto& dict = GetDict<T>();
        return dict.try_emplace(key, defValue).first->second;
    }
    template <class T>
    void SetKv(const std::string& key, const T& value, const Messages& messages = {}) {
        auto& dict = GetDict<T>();
        const auto found = dict.find(key);
        const T old = found == dict.end() ? T{} : found->second;
        dict[key] = value;
        Notify<T>(key, old, value, messages, true);
    }
    template <class T>
    void SetKv(const std::string& key, const std::function<T(T)>& editFunc, const Messages& messages = {}) {
        SetKv<T>(key, editFunc(GetKv<T>(key)), messages);
    }
    template <class T>
    bool ContainsKey(const std::string& key) {
        return GetDict<T>().contains(key);
    }
    template <class T>
    std::unordered_map<std::string, T>& GetDict() {
        auto& slot = kvDictTable[typeid(T)];
        if (!slot) slot = std::make_shared<std::unordered_map<std::string, T>>();
        return *static_cast<std::unordered_map<std::string, T>*>(slot.get());
    }
    /// Whether the memory store has a dictionary of that type yet.
    bool HasDict(std::type_index type) const { return kvDictTable.contains(type); }

    // The preference store: bools as the int 1 or 0, ints, floats and texts; other types are not stored.
    template <class T>
    T GetKvPref(const std::string& key) {
        if constexpr (std::is_same_v<T, bool>) {
            return PrefInt(key, 0) == 1;
        } else if constexpr (std::is_same_v<T, int>) {
            return PrefInt(key, 0);
        } else if constexpr (std::is_same_v<T, float>) {
            return PrefFloat(key, 0);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return PrefString(key, "");
        } else {
            return T{};
        }
    }
    template <class T>
    T GetKvPref(const std::string& key, const T& defValue) {
        if constexpr (std::is_same_v<T, bool>) {
            return PrefInt(key, defValue ? 1 : 0) != 0;
        } else if constexpr (std::is_same_v<T, int>) {
            return PrefInt(key, defValue);
        } else if constexpr (std::is_same_v<T, float>) {
            return PrefFloat(key, defValue);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return PrefString(key, defValue);
        } else {
            return T{};
        }
    }
    template <class T>
    void SetKvPref(const std::string& key, const T& value, const Messages& messages = {}) {
        const T old = GetKvPref<T>(key);
        WritePref<T>(key, value);
        Notify<T>(key, old, value, messages, false);
    }
    template <class T>
    void SetKvPref(const std::string& key, const std::function<T(T)>& editFunc) {
        SetKvPref<T>(key, editFunc(GetKvPref<T>(key)));
    }
    bool ContainsKvPref(const std::string& key) const;

    // Listeners. A key holds typed listeners of one value type: asking for them under another type drops them.
    template <class T>
    std::vector<KvListener<T>>& GetListeners(const std::string& key) {
        return *TypedList<T>(key);
    }
    template <class T>
    void RegisterKvListener(const std::string& key, const KvListener<T>& listener) {
        AddOnce(*TypedList<T>(key), listener);
    }
    template <class T>
    void UnregisterKvListener(const std::string& key, const KvListener<T>& listener) {
        RemoveOne(*TypedList<T>(key), listener);
    }
    std::vector<ObjListener>& GetObjListeners(const std::string& key);
    void RegisterObjListener(const std::string& key, const ObjListener& listener);
    void UnregisterObjListener(const std::string& key, const ObjListener& listener);
    std::vector<KeyListener>& GetKeyListeners(const std::string& key);
    void RegisterKeyListener(const std::string& key, const KeyListener& listener);
    void UnregisterKeyListener(const std::string& key, const KeyListener& listener);

    // Questions and answers: the first function registered under a key answers.
    template <class TResult>
    void AddAnwser(const std::any& key, std::function<TResult()> anwserFunc) {
        anwserFuncs.try_emplace(KeyText(key), std::any(std::move(anwserFunc)));
    }
    template <class TInput, class TResult>
    void AddAnwser(const std::any& key, std::function<TResult(TInput)> anwserFunc) {
        anwserFuncs.try_emplace(KeyText(key), std::any(std::move(anwserFunc)));
    }
    template <class TResult>
    TResult Ask(const std::any& key) {
        const auto found = anwserFuncs.find(KeyText(key));
        return found == anwserFuncs.end() ? TResult{} : std::any_cast<std::function<TResult()>>(found->second)();
    }
    template <class TInput, class TResult>
    TResult Ask(const std::any& key, TInput input) {
        const auto found = anwserFuncs.find(KeyText(key));
        if (found == anwserFuncs.end()) return TResult{};
        return std::any_cast<std::function<TResult(TInput)>>(found->second)(std::move(input));
    }
    void RemoveAnwser(const std::any& key) { anwserFuncs.erase(KeyText(key)); }

    // Keys by name, for conditions and for code that writes a key of whatever type it has.
    /// The property's getter when the key has one, else the store reader that a probe of the stores chose.
    Accessor GetMethodInfo(const std::string& key);
    /// The probed reader's name, such as "GetKv<string>".
    std::string GetMethodName(const std::string& key);
    ComparableValue GetValue(const std::string& key);
    /// Writes through the probed writer; a value of another type than the key's throws `BadValueCast`.
    void SetValue(const std::string& key, const ComparableValue& value);
    /// The property of that name, or none.
    static const Accessor* FindProperty(std::string_view key);

    // Operations that conditions may call by name.
    std::string TestStr(std::string text) { return text; }
    std::string TestMissionInfoId(int i, int j);
    std::shared_ptr<MissionInfo> TestMissionInfo(int i);

    /// The VIP-point handler: tells the game data that the VIP level may have changed.
    void OnVipPoint(const std::string& key, const int& oldValue, const int& newValue, const Messages& messages);

    GameContext();

private:
    template <class T>
    std::shared_ptr<std::vector<KvListener<T>>> TypedList(const std::string& key) {
        auto& slot = kvListeners[key];
        if (slot.type != typeid(T) || !slot.list) {
            slot.type = typeid(T);
            slot.list = std::make_shared<std::vector<KvListener<T>>>();
        }
        return std::static_pointer_cast<std::vector<KvListener<T>>>(slot.list);
    }
    template <class L>
    static void AddOnce(std::vector<L>& list, const L& listener) {
        for (const L& l : list) {
            if (l == listener) return;
        }
        list.push_back(listener);
    }
    template <class L>
    static void RemoveOne(std::vector<L>& list, const L& listener) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == listener) {
                list.erase(it);
                return;
            }
        }
    }
    // Walks a list from its newest entry to its oldest. A listener may remove itself or others meanwhile:
    // positions that no longer exist are skipped, and listeners added during the walk wait for the next one.
    template <class L, class F>
    static void Walk(const std::shared_ptr<std::vector<L>>& list, F&& call, bool swallow) {
        for (std::size_t i = list->size(); i-- > 0;) {
            if (i >= list->size()) continue;
            const L listener = (*list)[i];
            if (swallow) {
                try {
                    call(listener);
                } catch (...) {
                }
            } else {
                call(listener);
            }
        }
    }
    template <class T>
    void Notify(const std::string& key, const T& old, const T& value, const Messages& messages, bool memory) {
        Walk(TypedList<T>(key), [&](const KvListener<T>& l) { l(key, old, value, messages); }, false);
        if (const auto objects = ObjList(key); !objects->empty()) {
            const engine::Value oldBox(old), newBox(value);
            Walk(objects, [&](const ObjListener& l) { l(key, oldBox, newBox, messages); }, false);
        }
        Walk(KeyList(key), [&](const KeyListener& l) { l(key, messages); }, memory);
    }
    template <class T>
    void WritePref(const std::string& key, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            SetPrefInt(key, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, int>) {
            SetPrefInt(key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            SetPrefFloat(key, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            SetPrefString(key, value);
        }
    }
    static int PrefInt(const std::string& key, int defValue);
    static float PrefFloat(const std::string& key, float defValue);
    static std::string PrefString(const std::string& key, const std::string& defValue);
    static void SetPrefInt(const std::string& key, int value);
    static void SetPrefFloat(const std::string& key, float value);
    static void SetPrefString(const std::string& key, const std::string& value);
    // The stores of the typed properties.
    template <class T>
    T GetMemory(const std::string& key, const T& defValue) {
        return GetKv<T>(key, defValue);
    }
    template <class T>
    void SetMemory(const std::string& key, const T& value) {
        SetKv<T>(key, value);
    }
    template <class T>
    T GetPref(const std::string& key, const T& defValue) {
        return GetKvPref<T>(key, defValue);
    }
    template <class T>
    void SetPref(const std::string& key, const T& value) {
        SetKvPref<T>(key, value);
    }
    std::shared_ptr<std::vector<ObjListener>> ObjList(const std::string& key);
    std::shared_ptr<std::vector<KeyListener>> KeyList(const std::string& key);
    Accessor Probe(const std::string& key);
    static std::string KeyText(const std::any& key);

    struct TypedListeners {
        std::type_index type = typeid(void);
        std::shared_ptr<void> list;
    };

    std::unordered_map<std::string, std::any> anwserFuncs;
    std::unordered_map<std::type_index, std::shared_ptr<void>> kvDictTable;
    std::unordered_map<std::string, TypedListeners> kvListeners;
    std::unordered_map<std::string, std::shared_ptr<std::vector<ObjListener>>> objListeners;
    std::unordered_map<std::string, std::shared_ptr<std::vector<KeyListener>>> keyListeners;
    std::unordered_map<std::string, std::string> methodNameDict;
    std::unordered_map<std::string, Accessor> methodInfoDict;
    std::unordered_map<std::string, Accessor> getMethodDict;
    std::unordered_map<std::string, Accessor> setMethodDict;
};
