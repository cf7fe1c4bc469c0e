#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/scene/Routine.h"

namespace engine {

/// Thrown when a reference to a destroyed or absent scene object is used.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The root of everything that lives in a scene: objects and their components. The scene owns them;
/// everything else holds a `Ref`.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::string& GetName() const { return name; }
    virtual void SetName(std::string value) { name = std::move(value); }
    /// Unique for the length of the process.
    std::uint64_t GetInstanceId() const { return instanceId; }
    /// True once the object has really gone: at the end of the frame of `Destroy`, or at once.
    bool IsDestroyed() const { return destroyed; }
    /// `Destroy` has been called and the end of the frame will take it.
    bool IsDestroyPending() const { return destroyPending; }

protected:
    std::string name;
    friend class GameObject;
    friend class Component;
    friend class SceneRuntime;
    bool destroyed = false;
    bool destroyPending = false;

private:
    std::uint64_t instanceId = NextId();
    static std::uint64_t NextId();
};

/// A reference to a scene object or component. It tests false once the object is destroyed, and throws
/// `NullReference` when it is used then.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : raw(object) {
        if (object) life = detail::ObjectLife(object);
    }
    Ref(const std::shared_ptr<T>& object) : Ref(object.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : raw(other.raw), life(other.life) {}

    /// Alive: set, and not destroyed.
    bool IsAlive() const { return raw && !life.expired() && !static_cast<const Object*>(raw)->IsDestroyed(); }
    explicit operator bool() const { return IsAlive(); }

    T* Get() const {
        if (!IsAlive()) throw NullReference(raw ? "the object has been destroyed" : "the reference is not set");
        return raw;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    /// The pointer, alive or not, for identity and logging; never dereference it.
    T* Raw() const { return raw; }
    /// The pointer when alive, else none.
    T* TryGet() const { return IsAlive() ? raw : nullptr; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(TryGet()));
    }

    /// References compare by the object they name; a dead reference equals null.
    bool operator==(const Ref& other) const {
        const T* a = TryGet();
        const T* b = other.TryGet();
        return a == b;
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    template <class U>
    friend class Ref;
    T* raw = nullptr;
    std::weak_ptr<const void> life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
