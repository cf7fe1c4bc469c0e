#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

/// One dictionary for each pair of key type and value type, inside one object: `SetValue<std::string, int>`
/// and `SetValue<std::string, float>` fill two different dictionaries.
class KeyValueDict {
public:
    /// The dictionary of the pair of types, created empty on first request.
    template <class TKey, class TValue>
    std::unordered_map<TKey, TValue>& GetDict() {
        std::shared_ptr<void>& dict = dictDict[{typeid(TKey), typeid(TValue)}];
        if (!dict) dict = std::make_shared<std::unordered_map<TKey, TValue>>();
        return *static_cast<std::unordered_map<TKey, TValue>*>(dict.get());
    }

    /// The stored value, or the type's default when the key is absent.
    template <class TKey, class TValue>
    TValue GetValue(const TKey& key) {
        const auto& dict = GetDict<TKey, TValue>();
        const auto found = dict.find(key);
        return found == dict.end() ? TValue{} : found->second;
    }

    template <class TKey, class TValue>
    void SetValue(const TKey& key, TValue value) {
        GetDict<TKey, TValue>().insert_or_assign(key, std::move(value));
    }

    template <class TKey, class TValue>
    bool ContainsKey(const TKey& key) {
        return GetDict<TKey, TValue>().contains(key);
    }

    template <class TKey, class TValue>
    bool ContainsValue(const TValue& value) {
        for (const auto& [key, stored] : GetDict<TKey, TValue>()) {
            if (stored == value) return true;
        }
        return false;
    }

private:
    // Keyed by the exact pair of types, so two pairs never share a dictionary.
    std::map<std::pair<std::type_index, std::type_index>, std::shared_ptr<void>> dictDict;
};
