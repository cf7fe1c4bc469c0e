#pragma once

#include <algorithm>
#include <vector>

/// A dictionary kept as two parallel lists, the value of `keys[i]` being `values[i]`, so that it can be saved
/// with the scene object that holds it. Lists of different lengths (damaged saved data) are emptied by the next
/// lookup, which then finds nothing.
template <class TKey, class TValue>
class OrrinDictionary {
public:
    /// Replaces the value of a present key in place; else appends the pair.
    void Add(const TKey& key, TValue value) {
        if (const auto at = IndexOf(key); at < keys.size()) {
            values[at] = std::move(value);
        } else {
            keys.push_back(key);
            values.push_back(std::move(value));
        }
    }

    bool ContainsKey(const TKey& key) const { return IndexOf(key) < keys.size(); }

    bool Remove(const TKey& key) {
        const auto at = IndexOf(key);
        if (at >= keys.size()) return false;
        keys.erase(keys.begin() + std::ptrdiff_t(at));
        if (at < values.size()) values.erase(values.begin() + std::ptrdiff_t(at));
        return true;
    }

    bool TryGetValue(const TKey& key, TValue& value) {
        value = TValue{};
        if (keys.size() != values.size()) {
            Clear();
            return false;
        }
        const auto at = IndexOf(key);
        if (at >= keys.size()) return false;
        value = values[at];
        return true;
    }

    /// The value of the key, or the default value when it is absent.
    TValue Get(const TKey& key) {
        TValue value;
        TryGetValue(key, value);
        return value;
    }
    void Set(const TKey& key, TValue value) { Add(key, std::move(value)); }

    std::vector<TKey>& Keys() { return keys; }
    std::vector<TValue>& Values() { return values; }
    const std::vector<TKey>& Keys() const { return keys; }
    const std::vector<TValue>& Values() const { return values; }

    // By position; a position outside the list throws `std::out_of_range`.
    const TKey& GetKey(std::size_t i) const { return keys.at(i); }
    void SetKey(std::size_t i, TKey key) { keys.at(i) = std::move(key); }
    const TValue& GetValue(std::size_t i) const { return values.at(i); }
    void SetValue(std::size_t i, TValue value) { values.at(i) = std::move(value); }

    void Clear() {
        keys.clear();
        values.clear();
    }
    int Count() const { return int(keys.size()); }
    bool IsReadOnly() const { return false; }

private:
    std::size_t IndexOf(const TKey& key) const { return std::size_t(std::ranges::find(keys, key) - keys.begin()); }

    std::vector<TKey> keys;
    std::vector<TValue> values;
};
