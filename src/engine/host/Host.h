#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

/// Raised by a host call that cannot be carried out: there is no host, it has no such method, or the
/// method failed.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The app that the game runs inside. The game calls it only by method name with boxed arguments (text as
/// `std::string`, ints as `int`, bools as `bool`), and the host answers later, if at all, by posting messages
/// to named scene objects (`SceneRuntime::PostMessage`). So the game needs no branch for any one host.
class Host {
public:
    virtual ~Host() = default;
    /// Runs one method on the main thread and returns its result, empty for none. Throws `HostError` for an
    /// unknown method or wrong arguments.
    virtual Value Call(std::string_view method, std::span<const Value> arguments) = 0;
};

/// The current host, or none. It is looked up anew by every call, never cached by the game.
Host* CurrentHost();
void SetHost(Host* host);

/// Calls the current host. Throws `HostError` when there is none, or whatever the host throws.
Value CallHost(std::string_view method, std::span<const Value> arguments = {});

/// Unboxes a host result, throwing `HostError` when it is of another type (a host that answers "getTime" with
/// a bool is as broken as one without the method).
template <class T>
T HostResult(const Value& result, std::string_view method) {
    if (!result.Is<T>()) throw HostError("the host's \"" + std::string(method) + "\" gave a result of the wrong type");
    return result.As<T>();
}

}  // namespace engine
