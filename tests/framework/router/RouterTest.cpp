/*
 * Checks how AbsRouter finds an action by key among its providers and passes the call on, and how
 * providers treat a second action under the same key. Small actions that return a tag, record
 * their arguments or echo one make the outcome visible. Routed calls name their result and
 * argument types as template parameters, and the tests pin down what happens when these do not fit
 * the action. Each test has a router of its own that starts without providers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "framework/router/Router.h"

using engine::LogLevel;

namespace {

/// Answers with its tag; the typed form also reports its first type argument.
class Tagged : public IAction_Result_0 {
public:
    explicit Tagged(std::string tag) : tag(std::move(tag)) {}
    engine::Value ActWithResult(const Args&) override { return tag; }
    std::string tag;
};

// Keeps the first type argument and the address of the argument list, so that a test can tell
// whether the caller's own list arrived or a copy.
class Typed : public IAction_Void_1 {
public:
    void Act(TypeArgs types, const Args& data) override {
        seen = types[0];
        seenData = &data;
    }
    std::type_index seen = typeid(void);
    const Args* seenData = nullptr;
};

// Echoes its first argument, or an empty Value when there is none, so one action can give a
// fitting, a wrongly typed or an empty result.
class Flag : public IAction_Result_0 {
public:
    engine::Value ActWithResult(const Args& data) override { return data.empty() ? engine::Value() : data[0]; }
};

class Table : public AbsProvider {
public:
    // The tag is set before RegisterActions runs, since the "GET" action copies it. Called from a
    // constructor, the virtual method resolves to this class's version.
    explicit Table(std::string tag) : tag(std::move(tag)) { RegisterActions(); }
    void RegisterActions() override {
        RegisterAction("GET", std::make_shared<Tagged>(tag));
        RegisterAction("TYPED", std::make_shared<Typed>());
        RegisterAction("FLAG", std::make_shared<Flag>());
    }
    std::string tag;
};

class SingleTable : public AbsSingletonProvider<SingleTable> {
public:
    SingleTable() { RegisterActions(); }
    void RegisterActions() override { RegisterAction("GET", std::make_shared<Tagged>("first")); }
};

class TestRouter : public AbsRouter {
protected:
    void Init() override {}
};

class Routing : public CoreTest {
protected:
    TestRouter router;
    Table one{"one"}, two{"two"};
};

}  // namespace

TEST_F(Routing, AKeyIsRoutableOnceItsProviderIsRegisteredAndStaysWithTheActionFoundFirst) {
    EXPECT_EQ(router.RouteWithResult<std::string>("GET"), "");
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Action Found:GET"), 1);
    router.RegisterProvider("ONE", &one);
    router.RegisterProvider("TWO", &two);
    // The earlier miss is not remembered, and of two providers with this key the one registered
    // first answers.
    EXPECT_EQ(router.RouteWithResult<std::string>("GET"), "one");
    router.UnregisterProvider("ONE");
    // The key stays bound to the action already found, although its provider has left and "TWO"
    // offers one as well.
    EXPECT_EQ(router.RouteWithResult<std::string>("GET"), "one");
    // A name in use is refused and keeps its provider, while looking up a name no longer
    // registered is an error and not null.
    EXPECT_THROW(router.RegisterProvider("TWO", &one), ArgumentError);
    EXPECT_EQ(router.GetProvider("TWO"), &two);
    EXPECT_THROW(router.GetProvider("ONE"), ArgumentError);
}

TEST_F(Routing, TheFormMustFitTheActionAndTheResultItsType) {
    router.RegisterProvider("ONE", &one);
    const Args data{1, 2};
    router.Route<float>("TYPED", data);
    const auto* typed = dynamic_cast<Typed*>(one.GetAction("TYPED").get());
    EXPECT_EQ(typed->seen, std::type_index(typeid(float)));
    EXPECT_EQ(typed->seenData, &data);
    // "TYPED" needs a type argument and gets none. "GET" returns a result and takes no type
    // argument, so both the form without a result and the one with an extra int are refused.
    EXPECT_THROW(router.Route("TYPED"), InvalidCastError);
    EXPECT_THROW(router.Route("GET"), InvalidCastError);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((router.RouteWithResult<std::string, int>("GET")), InvalidCastError);
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 0u);

    EXPECT_TRUE(router.RouteWithResult<bool>("FLAG", {true}));
    EXPECT_FALSE(router.RouteWithResult<bool>("NO_SUCH_KEY"));
    // An empty result is not read as false, nor is the int 1 converted to true. A shared pointer
    // can be empty, so below the same empty result gives null.
    EXPECT_THROW(router.RouteWithResult<bool>("FLAG"), InvalidCastError);
    EXPECT_THROW(router.RouteWithResult<bool>("FLAG", {1}), InvalidCastError);
    EXPECT_EQ(router.RouteWithResult<std::shared_ptr<Table>>("FLAG"), nullptr);
}

TEST_F(Routing, APlainProviderKeepsTheNewerActionASingletonProviderTheOlder) {
    one.RegisterAction("GET", std::make_shared<Tagged>("newer"));
    EXPECT_EQ(dynamic_cast<Tagged&>(*one.GetAction("GET")).tag, "newer");
    SingleTable& single = SingleTable::Instance();
    single.RegisterAction("GET", std::make_shared<Tagged>("newer"));
    EXPECT_EQ(dynamic_cast<Tagged&>(*single.GetAction("GET")).tag, "first");
    single.UnregisterAction("GET");
    // Removing a key that is already gone must pass quietly.
    single.UnregisterAction("GET");
    EXPECT_EQ(single.GetAction("GET"), nullptr);
}
