#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

/// A map with the same values also kept in order: the queue of waiting jobs.
template <class K, class V>
class DictionaryAndList {
public:
    /// Nothing when the value is listed already; a key that is there already is an error.
    void Add(const K& key, const V& value) {
        if (std::find(list.begin(), list.end(), value) != list.end()) return;
        if (!dict.emplace(key, value).second) throw std::invalid_argument("the key is in the queue already");
        list.push_back(value);
    }
    void Insert(std::size_t index, const K& key, const V& value) {
        if (!dict.emplace(key, value).second) throw std::invalid_argument("the key is in the queue already");
        list.insert(list.begin() + std::ptrdiff_t(std::min(index, list.size())), value);
    }
    void Remove(const K& key) {
        const auto found = dict.find(key);
        if (found == dict.end()) return;
        std::erase(list, found->second);
        dict.erase(found);
    }
    /// The value of the key, or a default one.
    V TryGetValue(const K& key) const {
        const auto found = dict.find(key);
        return found == dict.end() ? V() : found->second;
    }
    /// Takes the first value off the queue; a default one when it is empty.
    V Next() {
        if (list.empty()) return V();
        V value = list.front();
        list.erase(list.begin());
        for (auto entry = dict.begin(); entry != dict.end(); ++entry) {
            if (entry->second == value) {
                dict.erase(entry);
                break;
            }
        }
        return value;
    }
    std::size_t Count() const { return list.size(); }

private:
    std::map<K, V> dict;
    std::vector<V> list;
};
