#pragma once

#include <algorithm>
#include <vector>

/// A list of values under two keys, in the order they were added. Lookups scan from the front, which suits
/// the handful of entries it is made for.
template <class TKey1, class TKey2, class TValue>
class TwoKeyDictionary {
public:
    struct Item {
        TKey1 key1;
        TKey2 key2;
        TValue value;
    };

    virtual ~TwoKeyDictionary() = default;

    /// Stores the value under the pair, moving the pair to the end when it was there already.
    virtual void Add(const TKey1& key1, const TKey2& key2, TValue value) {
        Remove(key1, key2);
        items.push_back({key1, key2, std::move(value)});
    }

    /// Removes the first item of the pair, if any.
    virtual void Remove(const TKey1& key1, const TKey2& key2) {
        const auto item = std::ranges::find_if(items, [&](const Item& i) { return Matches(i, key1, key2); });
        if (item != items.end()) items.erase(item);
    }

    virtual bool ContainsKey(const TKey1& key1, const TKey2& key2) const {
        return std::ranges::any_of(items, [&](const Item& i) { return Matches(i, key1, key2); });
    }

    /// The value of the first item of the pair and true; else the default value and false.
    virtual bool TryGetValue(const TKey1& key1, const TKey2& key2, TValue& value) const {
        for (const Item& item : items) {
            if (Matches(item, key1, key2)) {
                value = item.value;
                return true;
            }
        }
        value = TValue{};
        return false;
    }

    const std::vector<Item>& Items() const { return items; }

protected:
    static bool Matches(const Item& item, const TKey1& key1, const TKey2& key2) {
        return item.key1 == key1 && item.key2 == key2;
    }

    std::vector<Item> items;
};
