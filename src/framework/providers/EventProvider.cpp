/*
 * Routes the three event actions to the one provider that owns the bus. Each action reads slot 0,
 * checks that its own type tag equals the routed type, and then calls the provider, so a mismatch
 * throws before the bus is touched.
 */
#include "framework/providers/EventProvider.h"

#include <string>

#include "core/Errors.h"

namespace {

/// The first slot as a `T` of the routed event type.
template <class T>
T SlotOfType(TypeArgs types, const Args& data) {
    const T value = data.at(0).As<T>();
    // The comparison is exact: an event routed as a base class does not match a slot made for a
    // derived one.
    if (value.Type() != types[0]) throw InvalidCastError("the event slot holds another type than the routed one");
    return value;
}

class EventRegisterAction : public IAction_Void_1 {
public:
    explicit EventRegisterAction(EventProvider& provider) : provider(provider) {}
    void Act(TypeArgs types, const Args& data) override { provider.Register(SlotOfType<BusListener>(types, data)); }
    EventProvider& provider;
};

class EventUnregisterAction : public IAction_Void_1 {
public:
    explicit EventUnregisterAction(EventProvider& provider) : provider(provider) {}
    void Act(TypeArgs types, const Args& data) override { provider.Unregister(SlotOfType<BusListener>(types, data)); }
    EventProvider& provider;
};

class EventPostAction : public IAction_Void_1 {
public:
    explicit EventPostAction(EventProvider& provider) : provider(provider) {}
    void Act(TypeArgs types, const Args& data) override {
        // This local copy shares ownership of the payload, so the raw pointer from Get stays valid
        // until Post returns.
        const BusEvent theEvent = SlotOfType<BusEvent>(types, data);
        provider.Post(theEvent.Type(), theEvent.Get());
    }
    EventProvider& provider;
};

}  // namespace

void EventProvider::RegisterActions() {
    RegisterAction(ACTION_EVENT_REGISTER, std::make_shared<EventRegisterAction>(*this));
    RegisterAction(ACTION_EVENT_UNREGISTER, std::make_shared<EventUnregisterAction>(*this));
    RegisterAction(ACTION_EVENT_POST, std::make_shared<EventPostAction>(*this));
}
