/*
 * Checks the expression family that can be evaluated, from text to result, along with its nodes
 * and the bracket keys. MapCondition supplies leaves that read a map of keys, and Evaluate parses
 * and then asks the tree for its value. Types are checked when a node computes its result or takes
 * a child, so some errors depend on the values met on the way. The counters for reads and leaves
 * show which keys were looked at and how often the text was parsed.
 */
#include "core/Errors.h"
#include "core/expressions/AbsFenraValueExpression.h"
#include "core/expressions/BracketKeys.h"
#include "core/utils/StringUtils.h"
#include "engine/base/Text.h"

#include <gtest/gtest.h>
#include <climits>
#include <map>
#include <string>

namespace {

class Constant : public AbsValueNode<ComparableValue> {
public:
    explicit Constant(ComparableValue value) : value(std::move(value)) {}
    ComparableValue Result() const override { return value; }

private:
    ComparableValue value;
};

// A condition over a map of keys, counting how often each key is read. "none" gives no leaf.
class MapCondition : public AbsBoolFenraExpression {
public:
    // Looks its value up at each evaluation instead of copying it at parse time. It refers back to
    // the condition, which must therefore outlive any node taken from its tree.
    class Key : public AbsValueNode<ComparableValue> {
    public:
        Key(MapCondition& owner, std::string key) : owner(owner), key(std::move(key)) {}
        ComparableValue Result() const override {
            // The subscript creates a missing counter at 0. The count can change in a const method
            // because the owner is held by reference.
            ++owner.reads[key];
            // A key that is not in the map throws here, during evaluation and not during parsing.
            return owner.keys.at(key);
        }

    private:
        MapCondition& owner;
        std::string key;
    };

    MapCondition(std::string_view text, std::map<std::string, ComparableValue> keys)
        : AbsBoolFenraExpression(text), keys(std::move(keys)) {}

    FenraNodePtr DefaultValueNode(std::string_view str) override {
        // Counted before any return, so an operand without a leaf is included.
        ++leaves;
        if (str == "none") return nullptr;
        if (StringUtils::IsBool(str)) return std::make_shared<Constant>(*engine::ParseBool(str));
        // Letters without a quote make a key, letters with a quote a text. Bools have to be sorted
        // out above, or "True" would be looked up as a key.
        if (StringUtils::ContainsLetter(str) && !engine::Contains(str, "\"")) {
            return std::make_shared<Key>(*this, std::string(str));
        }
        if (StringUtils::ContainsLetter(str))
            return std::make_shared<Constant>(std::string(str.substr(1, str.size() - 2)));
        if (StringUtils::IsInteger(str)) return std::make_shared<Constant>(*engine::ParseInt(str));
        return std::make_shared<Constant>(*engine::ParseFloat(str));
    }

    // Without a tree, as for empty text, Value gives false and nothing is thrown.
    bool Evaluate() {
        Parse();
        return Value();
    }

    std::map<std::string, ComparableValue> keys;
    std::map<std::string, int> reads;
    int leaves = 0;
};

TEST(FenraExpression, EvaluatesConditionsOverKeys) {
    const std::map<std::string, ComparableValue> keys = {
        {"kills", 3}, {"speed", 1.5f}, {"tag", "Target"}, {"done", true}, {"none_set", 0}};
    // Unlike the condition parser above, this family orders texts. "kills>3" is false for 3, so
    // that case rests on the tag. 1.0, 0.5 and 1.5 are exact in binary, which lets the float sum
    // be compared for equality.
    const std::pair<std::string_view, bool> cases[] = {
        {"kills==3", true},
        {"kills>=3&&speed<2.0", true},
        {"kills>3||tag==\"Target\"", true},
        {"kills==3.0", false},  // An int never equals a float.
        {"done==True", true},
        {"done>False", true},  // False orders before true.
        {"tag<\"Zebra\"", true},
        {"kills==1+2", true},  // Int by the operands' values.
        {"speed==1.0+0.5", true},
        {"none>1", true},  // The absent left leaf leaves its slot to 1; only the right is missing.
        {"none<1", false},
        {"none==1", false},
        {"", false},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(MapCondition(text, keys).Evaluate(), value) << text;
}

TEST(FenraExpression, AndAndOrStopAtTheSideThatDecides) {
    MapCondition either("a==1||b==1", {{"a", 1}, {"b", 1}});
    EXPECT_TRUE(either.Evaluate());
    // The left side is already true, so b is never read; the subscript then adds the counter with
    // 0.
    EXPECT_EQ(either.reads["b"], 0);

    // Here a is 1, so the left side is false and settles the And.
    MapCondition both("a==2&&b==1", {{"a", 1}, {"b", 1}});
    EXPECT_FALSE(both.Evaluate());
    EXPECT_EQ(both.reads["b"], 0);
}

TEST(FenraExpression, EvaluationErrorsReachTheCaller) {
    const std::map<std::string, ComparableValue> keys = {{"kills", 3}, {"tag", "x"}};
    EXPECT_THROW(MapCondition("kills>1.5", keys).Evaluate(), ArgumentError);        // Int ordered against float.
    EXPECT_THROW(MapCondition("kills", keys).Evaluate(), InvalidCastError);         // A root that gives no bool.
    EXPECT_THROW(MapCondition("kills==1+2.5", keys).Evaluate(), InvalidCastError);  // A float sum refuses the int.
    EXPECT_THROW(MapCondition("kills==1==2", keys).Evaluate(), InvalidCastError);   // A bool node under a compare.
    EXPECT_THROW(MapCondition("kills&&kills", keys).Evaluate(), InvalidCastError);  // Values under a logical node.
}

TEST(FenraExpression, ReaderRefusesWhatTheFamilyLacks) {
    const std::map<std::string, ComparableValue> keys = {{"a", 1}};
    try {
        // "!=" belongs to the other parser's operators but not to this family's, so '!' is refused
        // as a character before any operator is looked up.
        MapCondition("a!=1", keys).Evaluate();
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Encountered invalid character !");
    }
    // ',' ends an operand here, and is no character of the language either.
    EXPECT_THROW(MapCondition("a[1,2]==1", keys).Evaluate(), ArgumentError);
    // '=' is accepted as an operator character, but alone it names no operator, which is a
    // different error from the one above.
    EXPECT_THROW(MapCondition("a=1", keys).Evaluate(), InvalidCastError);
    // Subtraction, multiplication and division build no node, so there is no tree to give a bool.
    EXPECT_FALSE(MapCondition("a*2", keys).Evaluate());
}

TEST(FenraExpression, ParseReadsTheTextAgainEveryTime) {
    MapCondition condition("a==1", {{"a", 1}});
    condition.Parse();
    const FenraNodePtr first = condition.RootNode();
    condition.Parse();
    // A new tree each time, so nodes kept from an earlier Parse no longer belong to the condition.
    // Two operands read twice make the four leaves below.
    EXPECT_NE(condition.RootNode(), first);
    EXPECT_EQ(condition.leaves, 4);
}

TEST(FenraExpression, IntArithmeticTruncatesWrapsAndRefusesZero) {
    // The first child added becomes the left operand and the second the right, which matters for
    // subtraction and division. The lambda is generic because the node classes differ.
    auto node = [](const auto& made, const ComparableValue& a, const ComparableValue& b) {
        made->AddNode(std::make_shared<Constant>(a));
        made->AddNode(std::make_shared<Constant>(b));
        return made->Result();
    };
    // 7 / -2 is -3.5 and is cut towards zero to -3; rounding down would give -4.
    EXPECT_EQ(node(std::make_shared<IntDivExpressionNode>(), 7, -2), ComparableValue(-3));
    EXPECT_EQ(node(std::make_shared<IntSubExpressionNode>(), 2, 5), ComparableValue(-3));
    EXPECT_EQ(node(std::make_shared<IntMulExpressionNode>(), 6, 7), ComparableValue(42));
    // Overflow wraps round to the smallest int. Plain signed addition would be undefined in C++ at
    // this point, so the node has to keep this result by other means.
    EXPECT_EQ(node(std::make_shared<IntAddExpressionNode>(), INT_MAX, 1), ComparableValue(INT_MIN));
    EXPECT_EQ(node(std::make_shared<FloatDivExpressionNode>(), 1.0f, 4.0f), ComparableValue(0.25f));
    EXPECT_THROW(node(std::make_shared<IntDivExpressionNode>(), 1, 0), InvalidOperationError);
    EXPECT_THROW(node(std::make_shared<IntAddExpressionNode>(), 1, 1.0f), InvalidCastError);
}

TEST(FenraExpression, ChildSlotsTakeOnlyTheirResultType) {
    auto compare = std::make_shared<EqualsCompareExpressionNode>();
    // An And node yields a bool, while a comparison takes children that yield a ComparableValue.
    EXPECT_THROW(compare->SetLeft(std::make_shared<AndExpressionNode>()), InvalidCastError);
    // A null child is skipped and uses up no slot, so 1 goes left and 2 goes right. This is also
    // why "none>1" ends up with 1 on the left and nothing on the right.
    compare->AddNode(nullptr);
    compare->AddNode(std::make_shared<Constant>(1));
    compare->AddNode(std::make_shared<Constant>(2));
    compare->AddNode(std::make_shared<Constant>(3));  // Dropped: both slots are full.
    EXPECT_EQ(compare->Left()->Result(), ComparableValue(1));
    EXPECT_EQ(compare->Right()->Result(), ComparableValue(2));
}

TEST(BracketKeys, ResolveFromTheInsideOut) {
    // The transparent comparison lets find take a string_view without building a string first.
    const std::map<std::string, std::string, std::less<>> values = {
        {"slot", "2"}, {"c", "1"}, {"b_1", "x"}, {"loop", "[loop]"}};
    // Every name asked for must be in the map, since the result of find is used without a check.
    const auto valueText = [&values](std::string_view name) { return values.find(name)->second; };
    EXPECT_EQ(ResolveBracketKeys("weapon_[slot]_level", valueText), "weapon_2_level");
    // The innermost pair goes first: c gives 1, the text becomes a_[b_1], and b_1 gives x.
    EXPECT_EQ(ResolveBracketKeys("a_[b_[c]]", valueText), "a_x");
    EXPECT_EQ(ResolveBracketKeys("[slot][slot]", valueText), "22");
    EXPECT_EQ(ResolveBracketKeys("plain", valueText), "plain");
    // The value of loop contains its own bracket again, so replacing it never gets further; the
    // resolver ends this with an error instead of running forever.
    EXPECT_THROW(ResolveBracketKeys("[loop]", valueText), InvalidOperationError);
}

}  // namespace
