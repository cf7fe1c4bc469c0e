/*
 * Covers the value box, which holds plain values, shared pointers or scene references, and then
 * delegates and the events that call them. The value tests ask which types a box answers to, and
 * the event tests count calls to see who is still listening.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SceneFixture.h"

using namespace engine;

namespace {
// The virtual destructor makes the type polymorphic, so a Dog can be told from an Animal at run
// time.
struct Animal {
    virtual ~Animal() = default;
};
struct Dog : Animal {};
}  // namespace

TEST(Value, PlainValuesMatchOnlyTheirOwnTypeAndTextIsNeverBool) {
    const Value text("yes");
    EXPECT_TRUE(text.Is<std::string>());
    EXPECT_FALSE(text.Is<bool>());
    EXPECT_EQ(text.As<std::string>(), "yes");
    const Value number(5);
    EXPECT_TRUE(number.Is<int>());
    EXPECT_FALSE(number.Is<float>());
    // A number is not converted on the way out: an int asked for as a float throws.
    EXPECT_THROW(number.As<float>(), BadValueCast);
    EXPECT_EQ(Value(0.1f).ToString(), "0.1");
    EXPECT_EQ(Value(true).ToString(), "True");
    EXPECT_TRUE(Value().IsEmpty());
}

TEST(Value, SharedObjectsMatchTheirBaseClasses) {
    auto dog = std::make_shared<Dog>();
    const Value boxed(dog);
    EXPECT_TRUE(boxed.Is<std::shared_ptr<Animal>>());
    EXPECT_EQ(boxed.As<std::shared_ptr<Animal>>().get(), dog.get());
    // The match goes from derived to base only, so a plain Animal does not pass for a Dog.
    EXPECT_FALSE(Value(std::make_shared<Animal>()).Is<std::shared_ptr<Dog>>());
}

TEST_F(SceneTest, SceneReferencesMatchBaseClassesAndDieWithTheirObject) {
    auto object = GameObject::Create("o");
    auto* script = object->AddComponent<Script>();
    const Value boxed{Ref<Script>(script)};
    EXPECT_TRUE(boxed.Is<Ref<Component>>());
    EXPECT_FALSE(boxed.Is<Ref<Transform>>());
    runtime.DestroyImmediate(object.Get());
    // The box does not keep the script alive; it hands out a reference that tests false.
    EXPECT_FALSE(boxed.As<Ref<Component>>());
}

TEST(Delegate, EqualForTheSameMethodOnTheSameObjectAndEventsHoldEachOnce) {
    struct Target {
        int hits = 0;
        void Hit() { ++hits; }
    } a, b;
    Event<> event;
    event += Delegate<void()>(&a, &Target::Hit);
    event += Delegate<void()>(&a, &Target::Hit);
    event += Delegate<void()>(&b, &Target::Hit);
    event();
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 1);
    // A newly built delegate removes the stored one, because they compare by object and method
    // rather than by identity.
    event -= Delegate<void()>(&a, &Target::Hit);
    event();
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 2);
}

TEST(Delegate, AListenerThatRemovesOthersWhileRaisedNeverReadsPastTheList) {
    Event<> event;
    int calls = 0;
    Delegate<void()> second = [&] { ++calls; };
    Delegate<void()> first = [&] {
        ++calls;
        event.Clear();
    };
    event += first;
    event += second;
    event();
    EXPECT_EQ(calls, 2);  // Those present when it was raised.
    // The clearing did take hold, so this second raise reaches nobody.
    event();
    EXPECT_EQ(calls, 2);
}
