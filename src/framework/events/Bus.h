#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Delegate.h"

/// One listener of the bus with the event type it hears, whatever that type is; made by `BusListener::Of`.
class BusListener {
public:
    template <class T>
    using Action = engine::Delegate<void(const T&)>;

    BusListener() = default;
    template <class T>
    static BusListener Of(Action<T> action) {
        return BusListener(typeid(T), std::make_shared<Typed<T>>(std::move(action)));
    }

    std::type_index Type() const { return type; }
    bool IsEmpty() const { return !held; }
    /// Calls the listener with an event of its own type.
    void Call(const void* event) const { held->Call(event); }
    bool operator==(const BusListener& other) const {
        return type == other.type && held && other.held && held->Equals(*other.held);
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual void Call(const void* event) const = 0;
        virtual bool Equals(const Base& other) const = 0;
    };
    template <class T>
    struct Typed final : Base {
        explicit Typed(Action<T> action) : action(std::move(action)) {}
        void Call(const void* event) const override { action(*static_cast<const T*>(event)); }
        bool Equals(const Base& other) const override {
            const auto* same = dynamic_cast<const Typed*>(&other);
            return same && same->action == action;
        }
        Action<T> action;
    };

    BusListener(std::type_index type, std::shared_ptr<const Base> held) : type(type), held(std::move(held)) {}

    std::type_index type = typeid(void);
    std::shared_ptr<const Base> held;
};

/// Typed events from the systems that change something to whoever shows or reacts to it. A post reaches the
/// listeners of exactly its type argument, never those of a base or derived type.
class IBus {
public:
    template <class T>
    using Action = BusListener::Action<T>;

    virtual ~IBus() = default;

    /// Adds the listener unless it listens already.
    template <class T>
    void Register(Action<T> listener) {
        Register(BusListener::Of<T>(std::move(listener)));
    }
    template <class T>
    void Unregister(Action<T> listener) {
        Unregister(BusListener::Of<T>(std::move(listener)));
    }
    /// Calls the listeners of `T`, newest first, each guarded: an error is logged and the others still run.
    template <class T>
    void Post(const T& theEvent) {
        Post(typeid(T), &theEvent);
    }
    template <class T>
    void Clear() {
        Clear(typeid(T));
    }
    virtual void ClearAll() = 0;

    // The same, for callers that carry the event type as a value.
    virtual void Register(const BusListener& listener) = 0;
    virtual void Unregister(const BusListener& listener) = 0;
    /// `theEvent` points to an event of the type `type`.
    virtual void Post(std::type_index type, const void* theEvent) = 0;
    virtual void Clear(std::type_index type) = 0;
};

class Bus : public IBus {
public:
    using IBus::Clear;
    using IBus::Post;
    using IBus::Register;
    using IBus::Unregister;

    void Register(const BusListener& listener) override;
    void Unregister(const BusListener& listener) override;
    void Post(std::type_index type, const void* theEvent) override;
    void Clear(std::type_index type) override;
    void ClearAll() override;

    /// The listeners of a type, in registration order; an empty list is made for a type not seen before.
    std::vector<BusListener>& GetEventListeners(std::type_index type);
    template <class T>
    std::vector<BusListener>& GetEventListeners() {
        return GetEventListeners(typeid(T));
    }

private:
    std::unordered_map<std::type_index, std::vector<BusListener>> eventsTable;
};
