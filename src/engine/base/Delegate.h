#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// One callable type, and one multicast event on top of it.
namespace engine {

class Object;

namespace detail {
/// Whether a scene object still stands; defined with the scene, so that this header needs none of it.
bool IsObjectAlive(const Object* object);
std::weak_ptr<const void> ObjectLife(const Object* object);
std::uint64_t NewDelegateToken();
}  // namespace detail

/// A function, or a method bound to an object. Two delegates are equal when they call the same method on
/// the same object, or are copies of one delegate made from a lambda. A delegate whose object has gone is
/// dead: calling it does nothing and gives a default result.
template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// A free function: equal to any other delegate of the same function.
    Delegate(R (*function)(Args...)) : call(function), method(Bytes(function)) {}

    /// A lambda or other callable; equal only to its own copies.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_convertible_v<F, R (*)(Args...)> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& callable) : call(std::forward<F>(callable)), token(detail::NewDelegateToken()) {}

    /// A method of an object. Scene objects are watched for destruction, shared objects for release.
    template <class T, class M>
    Delegate(T* object, M T::* member) : target(object), method(Bytes(member)) {
        Bind(object);
        call = [object, member](Args... args) -> R { return (object->*member)(std::forward<Args>(args)...); };
    }
    template <class T, class M>
    Delegate(const std::shared_ptr<T>& object, M T::* member) : Delegate(object.get(), member) {}

    /// A callable that lives as long as `owner`, such as a lambda that captures it.
    template <class T, class F>
    static Delegate Owned(T* owner, F&& callable) {
        Delegate d(std::forward<F>(callable));
        d.target = owner;
        d.Bind(owner);
        return d;
    }

    explicit operator bool() const { return bool(call); }
    bool IsAlive() const {
        if (!call) return false;
        if (object) return detail::IsObjectAlive(object) && !life.expired();
        if (watched) return !life.expired();
        return true;
    }

    R operator()(Args... args) const {
        if (!IsAlive()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        // Keep a shared owner alive for the length of the call, even if the call drops the last other hold.
        const auto keep = life.lock();
        return call(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        if (token || other.token) return token == other.token;
        return target == other.target && method == other.method && bool(call) == bool(other.call);
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class P>
    static MethodBytes Bytes(P pointer) {
        static_assert(sizeof(P) <= sizeof(MethodBytes));
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &pointer, sizeof(P));
        return bytes;
    }

    template <class T>
    void Bind(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            object = owner;
            life = detail::ObjectLife(owner);
        } else if constexpr (requires { owner->weak_from_this(); }) {
            life = owner->weak_from_this();
            watched = !life.expired();
        }
    }

    std::function<R(Args...)> call;
    const void* target = nullptr;
    MethodBytes method{};
    std::uint64_t token = 0;
    const Object* object = nullptr;
    std::weak_ptr<const void> life;
    bool watched = false;
};

/// A list of delegates, each held once. Raising it calls those present when it was raised, skipping any
/// that have died; listeners may add or remove others, or themselves, while it runs.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    void Add(Listener listener) {
        if (!listener) return;
        for (const auto& l : listeners) {
            if (l == listener) return;
        }
        listeners.push_back(std::move(listener));
    }
    void Remove(const Listener& listener) {
        std::erase_if(listeners, [&](const Listener& l) { return l == listener; });
    }
    void Clear() { listeners.clear(); }
    bool IsEmpty() const { return listeners.empty(); }
    std::size_t Count() const { return listeners.size(); }

    void operator()(Args... args) const {
        if (listeners.empty()) return;
        const std::vector<Listener> snapshot = listeners;
        for (const auto& listener : snapshot) listener(args...);
    }

    Event& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    Event& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

private:
    std::vector<Listener> listeners;
};

}  // namespace engine
