#pragma once

#include <algorithm>

/// Searches over lists.
class ListExtensions {
public:
    /// The first element, in index order, for which the predicate holds; none when no element does.
    template <class List, class Predicate>
    static auto FindOne(List& list, Predicate predicate) -> decltype(&*std::begin(list)) {
        const auto found = std::ranges::find_if(list, predicate);
        return found == std::end(list) ? nullptr : &*found;
    }
};
