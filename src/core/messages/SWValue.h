#pragma once

#include <utility>

/// A box that carries a plain value back through a message switch, whose results are shared objects: the
/// answer to a yes-or-no query such as `IsLastShot` travels as a `std::shared_ptr<SWValue<bool>>`.
template <class T>
class SWValue {
public:
    explicit SWValue(T value) : value(std::move(value)) {}
    T value;
};
