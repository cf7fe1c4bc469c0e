/*
 * Tests the chained switches that pick a handler by the arguments of a message. SwitchMessage
 * compares a kind and the argument types, SwitchType the types alone; in both, each Case either
 * takes the message and stores its result or passes it down the chain. The tests read handled and
 * result afterwards to tell a case that took the message from one whose answer did not suit the
 * sender.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/messages/SWValue.h"
#include "core/messages/SwitchMessage.h"
#include "core/messages/SwitchType.h"
#include "engine/base/Math.h"

using engine::Value;
using engine::Vec3;

namespace {

enum class Kind { OnDamage, OnHit, OnAim, OnUnaim, IsLastShot };

struct Target {
    virtual ~Target() = default;
};
struct Person : Target {};

/// Which of a fixed chain of cases takes a message: "int", "float", "text", "target", "two vectors",
/// "none" (no arguments), "default", or "" when nothing fires.
std::string Taker(const Args* args) {
    std::string taker;
    // The order of links matters, as the first fit wins. The handlers run while the chain is being
    // built, so taker is set before the return.
    SwitchMessage<Kind>(Kind::OnHit, args)
        .Case(Kind::OnHit, [&](int) { taker = "int"; })
        .Case(Kind::OnHit, [&](float) { taker = "float"; })
        .Case(Kind::OnHit, [&](const std::string&) { taker = "text"; })
        .Case(Kind::OnHit, [&](const std::shared_ptr<Target>&) { taker = "target"; })
        .Case(Kind::OnHit, [&](Vec3) { taker = "one vector"; })
        .Case(Kind::OnHit, [&](Vec3, Vec3) { taker = "two vectors"; })
        .Case(Kind::OnHit, [&] { taker = "none"; })
        .Default([&] { taker = "default"; });
    return taker;
}

}  // namespace

TEST(Switches, ArgumentsFitOnlyTheirExactTypeAndCount) {
    const struct {
        Args args;
        const char* taker;
    } cases[] = {
        {{5}, "int"},
        {{5.0f}, "float"},
        {{5.0}, "default"},  // A double fits no float case: the mismatch is silent.
        {{"text"}, "text"},  // A literal is text.
        {{std::string("text")}, "text"},
        {{true}, "default"},
        {{std::make_shared<Person>()}, "target"},  // Shared objects fit their base classes.
        {{Vec3(1), Vec3(0, 1, 0)}, "two vectors"},
        {{Vec3(1)}, "one vector"},
        {{Value()}, "default"},  // A null argument fits no parameter.
        {{}, "none"},
        {{1, 2, 3}, "default"},
    };
    // The label printed on failure is just the argument count, so rows with equal counts are told
    // apart by the expected taker.
    for (const auto& c : cases) EXPECT_EQ(Taker(&c.args), c.taker) << Value(c.args.size()).ToString();
    EXPECT_EQ(Taker(nullptr), "default");  // No array: not even the zero-argument case.
}

TEST(Switches, TheFirstFittingLinkWinsAndTheKindMustMatch) {
    const Args damage{5};
    int first = 0, second = 0;
    SwitchMessage<Kind>(Kind::OnDamage, damage)
        .Case(Kind::OnDamage, [&](int) { ++first; })
        .Case(Kind::OnDamage, [&](int) { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    const Args none;
    SwitchMessage<Kind> unaimed(Kind::OnAim, none);
    // The empty argument list would fit this handler; the kind alone keeps it from running, and
    // the result stays empty.
    unaimed.Case(Kind::OnUnaim, [] { return Value(1); });
    EXPECT_FALSE(unaimed.handled);
    EXPECT_TRUE(unaimed.result.IsEmpty());

    bool cased = false;
    // Default takes any message not yet handled, so a case placed after it is never reached. It
    // has to be the last link.
    SwitchMessage<Kind>(Kind::OnDamage, damage).Default([] {}).Case(Kind::OnDamage, [&](int) { cased = true; });
    EXPECT_FALSE(cased);

    // A case without explicit types takes the handler's; explicit ones pick the fit for a generic handler.
    std::string seen;
    SwitchMessage<Kind>(Kind::OnDamage, damage).Case<int>(Kind::OnDamage, [&](auto value) {
        seen = std::to_string(value);
    });
    EXPECT_EQ(seen, "5");
}

TEST(Switches, AQueryResultReachesASenderThatAskedForItsTypeOrAnyObject) {
    const Args attack{40};
    // Takes the message by reference because Case records the outcome in it, and is generic
    // because the three senders below ask for different result types. With 40 damage the answer is
    // 40 >= 30, hence true.
    const auto answer = [](auto& message) {
        message.Case(Kind::IsLastShot, [](int damage) { return std::make_shared<SWValue<bool>>(damage >= 30); });
        return message.result;
    };
    SwitchMessage<Kind, std::shared_ptr<SWValue<bool>>> asBox(Kind::IsLastShot, attack);
    ASSERT_NE(answer(asBox), nullptr);
    EXPECT_TRUE(asBox.result->value);

    SwitchMessage<Kind, Value> asObject(Kind::IsLastShot, attack);
    EXPECT_TRUE(answer(asObject).Is<std::shared_ptr<SWValue<bool>>>());

    // The answer is no Target, so the sender gets null although a case did run. Only handled tells
    // this apart from a message that nobody took.
    SwitchMessage<Kind, std::shared_ptr<Target>> unrelated(Kind::IsLastShot, attack);
    EXPECT_EQ(answer(unrelated), nullptr);
    EXPECT_TRUE(unrelated.handled);
}

TEST(Switches, AFailingHandlerEndsTheChainAndReachesTheCaller) {
    const Args damage{5};
    bool later = false;
    SwitchMessage<Kind> message(Kind::OnDamage, damage);
    // The exception leaves Case before Default is called. The message counts as handled even so,
    // with its result still empty.
    EXPECT_THROW(message.Case(Kind::OnDamage, [](int) -> Value { throw std::runtime_error("broken"); }).Default([&] {
        later = true;
    }),
                 std::runtime_error);
    EXPECT_TRUE(message.handled);
    EXPECT_FALSE(later);
    EXPECT_TRUE(message.result.IsEmpty());
}

TEST(Switches, ATypeSwitchPicksByShapeAndConvertsItsResult) {
    const Args effect{std::string("explosion"), Vec3(1, 2, 3)};
    // Two arguments, text and a vector, rule out the four-parameter case, so 2 is picked.
    int picked = SwitchType<>::On(&effect)
                     .Case([](const std::string&, Vec3) { return 2; })
                     .Case([](const std::string&, Vec3, Vec3, float) { return 4; })
                     .result;
    EXPECT_EQ(picked, 2);

    const Args one{1};
    // Numbers convert to the result type, 3.0f to 3, and text is parsed, "2.5" to 2.5f. The
    // throwing lines below cover what has no conversion to int: text that is no number, an empty
    // value and a shared object.
    EXPECT_EQ(SwitchType<int>(one).Case([](int) { return 3.0f; }).result, 3);
    EXPECT_EQ(SwitchType<float>(one).Case([](int) { return std::string("2.5"); }).result, 2.5f);
    EXPECT_EQ(SwitchType<std::shared_ptr<Target>>(one).Case([](int) { return std::shared_ptr<Target>(); }).result,
              nullptr);
    EXPECT_THROW(SwitchType<int>(one).Case([](int) { return std::string("many"); }), engine::BadValueCast);
    EXPECT_THROW(SwitchType<int>(one).Case([](int) { return Value(); }), engine::BadValueCast);
    EXPECT_THROW(SwitchType<int>(one).Case([](int) { return std::make_shared<Person>(); }), engine::BadValueCast);

    SwitchTypeC routines(one);
    routines.Case([](int) { return engine::Routine(); });
    EXPECT_TRUE(routines.handled);
}
