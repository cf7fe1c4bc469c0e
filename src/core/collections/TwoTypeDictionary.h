#pragma once

#include "core/collections/TwoKeyDictionary.h"

/// Values under a pair of class types, found for derived classes as well: a lookup matches the first item, in
/// the order added, whose first type is the given first type or a base class of it, and likewise for the second.
/// `Add` and `Remove` work on the exact pair, so a general item added earlier keeps winning lookups for derived
/// types. `TType` is a handle of a class type; `IsSameOrDerived(type, base)` says whether `type` is `base` or
/// derives from it.
template <class TValue, class TType, class IsSameOrDerived>
class TwoTypeDictionary : public TwoKeyDictionary<TType, TType, TValue> {
    using Base = TwoKeyDictionary<TType, TType, TValue>;

public:
    explicit TwoTypeDictionary(IsSameOrDerived isSameOrDerived = {}) : isSameOrDerived(std::move(isSameOrDerived)) {}

    bool ContainsKey(const TType& type1, const TType& type2) const override { return Find(type1, type2) != nullptr; }

    bool TryGetValue(const TType& type1, const TType& type2, TValue& value) const override {
        const typename Base::Item* item = Find(type1, type2);
        value = item ? item->value : TValue{};
        return item != nullptr;
    }

private:
    const typename Base::Item* Find(const TType& type1, const TType& type2) const {
        for (const typename Base::Item& item : this->items) {
            if (isSameOrDerived(type1, item.key1) && isSameOrDerived(type2, item.key2)) return &item;
        }
        return nullptr;
    }

    IsSameOrDerived isSameOrDerived;
};
