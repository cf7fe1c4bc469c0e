#pragma once

#include <memory>
#include <typeindex>

#include "framework/events/Bus.h"
#include "framework/router/Providers.h"

/// An event with its type, as the event actions carry it in their first slot.
class BusEvent {
public:
    BusEvent() = default;
    template <class T>
    static BusEvent Of(T theEvent) {
        return BusEvent(typeid(T), std::make_shared<const T>(std::move(theEvent)));
    }
    std::type_index Type() const { return type; }
    const void* Get() const { return held.get(); }

private:
    BusEvent(std::type_index type, std::shared_ptr<const void> held) : type(type), held(std::move(held)) {}
    std::type_index type = typeid(void);
    std::shared_ptr<const void> held;
};

/// The provider "PROVIDER_EVENT": owns the application's one bus, and is the bus for whoever holds it. The data
/// actions and the time service post through the singleton directly. The event actions are generic over the
/// event type: the first slot holds a `BusListener` or a `BusEvent` of that type.
class EventProvider : public AbsSingletonProvider<EventProvider>, public IBus {
public:
    static constexpr const char* PROVIDER_EVENT = "PROVIDER_EVENT";
    static constexpr const char* ACTION_EVENT_REGISTER = "ACTION_EVENT_REGISTER";
    static constexpr const char* ACTION_EVENT_UNREGISTER = "ACTION_EVENT_UNREGISTER";
    static constexpr const char* ACTION_EVENT_POST = "ACTION_EVENT_POST";

    EventProvider() { RegisterActions(); }

    using IBus::Clear;
    using IBus::Post;
    using IBus::Register;
    using IBus::Unregister;
    void Register(const BusListener& listener) override { bus.Register(listener); }
    void Unregister(const BusListener& listener) override { bus.Unregister(listener); }
    void Post(std::type_index type, const void* theEvent) override { bus.Post(type, theEvent); }
    void Clear(std::type_index type) override { bus.Clear(type); }
    void ClearAll() override { bus.ClearAll(); }

protected:
    void RegisterActions() override;

private:
    Bus bus;
};
