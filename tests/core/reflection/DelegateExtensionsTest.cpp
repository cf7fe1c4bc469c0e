/*
 * Tests how DelegateExtensions finds and removes the handlers of one event on an object. The
 * lookup goes through the reflected member named Events, which must hold an EventHandlerList, and
 * then by the event's key. Button has such a list and Plain has an unrelated int of the same name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CoreFixture.h"
#include "core/reflection/DelegateExtensions.h"
#include "engine/base/Delegate.h"
#include "engine/scene/TypeBuilder.h"

namespace {

using Handler = engine::Delegate<void()>;

/// Keeps the handlers of its events in a keyed list.
class Button {
public:
    std::shared_ptr<EventHandlerList> events = std::make_shared<EventHandlerList>();
    std::shared_ptr<EventHandlerList> GetEvents() const { return events; }
    void SetEvents(std::shared_ptr<EventHandlerList> value) { events = std::move(value); }
    static void Reflect(engine::TypeBuilder<Button>& type) {
        type.Property("Events", &Button::GetEvents, &Button::SetEvents);
    }
};

/// Calls its events some other way.
class Plain {
public:
    // Has the name that is looked up but not the type, so it must be treated as no list.
    int Events = 0;
    static void Reflect(engine::TypeBuilder<Plain>& type) { type.Field("Events", &Plain::Events); }
};

class Events : public CoreTest {
protected:
    // The lookup works by reflection, so both classes are registered before a test uses them.
    Events() {
        engine::RegisterType<Button>("Button");
        engine::RegisterType<Plain>("Plain");
    }
};

}  // namespace

TEST_F(Events, RemovingAnEventTakesAllItsHandlersAndLeavesTheOthers) {
    Button button;
    int calls = 0;
    const Handler click = [&calls] { ++calls; };
    const Handler press = [&calls] { ++calls; };
    const Handler hover = [&calls] { ++calls; };
    // Two separate handlers share the key "Click", so removing the event has to drop both, not
    // just one.
    button.events->AddHandler("Click", click);
    button.events->AddHandler("Click", press);
    button.events->AddHandler("Hover", hover);
    ASSERT_EQ(DelegateExtensions::GetObjectEventList(&button, "Click")->size(), 2u);

    DelegateExtensions::RemoveEvent(&button, "Click");
    EXPECT_FALSE(DelegateExtensions::GetObjectEventList(&button, "Click"));
    ASSERT_TRUE(DelegateExtensions::GetObjectEventList(&button, "Hover"));
    EXPECT_EQ(DelegateExtensions::GetObjectEventList(&button, "Hover")->size(), 1u);

    // No object, no list, or a member of that name that is no list: nothing to find and nothing done.
    const Plain plain;
    // A bare nullptr has no type to deduce from, so the class is named explicitly.
    EXPECT_FALSE(DelegateExtensions::GetObjectEventList<Button>(nullptr, "Hover"));
    EXPECT_FALSE(DelegateExtensions::GetObjectEventList(&plain, "Hover"));
    DelegateExtensions::RemoveEvent(&plain, "Hover");
    DelegateExtensions::RemoveEvent<Button>(nullptr, "Hover");
    // The member is still there but holds no list, and the lookup must again come back empty.
    button.events = nullptr;
    EXPECT_FALSE(DelegateExtensions::GetObjectEventList(&button, "Hover"));
}
